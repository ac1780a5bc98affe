/*
 * Keeps the player's properties by case-folded name, each with a type, a value and its limits,
 * filled in by the constructor. get copies one into a new entry in the world's store; set checks
 * name, type and limits in that order and writes only when all of them pass.
 */
#include "refhost/player/player_properties.h"

#include "refhost/core/context.h"

using pellumor::Result;

namespace refhost {
namespace {

// accepts looks at the integer alone; set compares the types first, so it is not asked about an
// entry of another type.
PlayerProperty integerProperty(int32_t value, std::function<bool(int32_t)> accepts) {
    PlayerProperty p;
    p.type = ValueType::Integer;
    p.integer = value;
    p.accepts = [accepts](const ValueEntry& e) { return accepts(e.integer); };
    return p;
}

PlayerProperty stringProperty(std::string value, bool readOnly, std::function<bool(const std::string&)> accepts) {
    PlayerProperty p;
    p.type = ValueType::String;
    p.text = std::move(value);
    p.readOnly = readOnly;
    // An empty function is not wrapped, since the wrapper would throw when called; set takes a
    // missing accepts as no limit.
    if (accepts) p.accepts = [accepts](const ValueEntry& e) { return accepts(e.text); };
    return p;
}

}  // namespace

PlayerProperties::PlayerProperties() {
    define("floatPrecision", integerProperty(4, [](int32_t n) { return n >= 0 && n <= 15; }));
    define("exitLock", integerProperty(0, [](int32_t n) { return n == 0 || n == 1; }));
    define("colorDepth", integerProperty(32, [](int32_t n) {
               return n == 1 || n == 2 || n == 4 || n == 8 || n == 16 || n == 24 || n == 32;
           }));
    define("itemDelimiter", stringProperty(",", false, [](const std::string& s) { return s.size() == 1; }));
    define("productVersion", stringProperty("8.5.1", true, nullptr));
}

void PlayerProperties::define(const std::string& name, PlayerProperty property) {
    // Defining a name again, in whatever case, replaces the earlier property.
    byFolded_[foldCase(name)] = std::move(property);
}

const PlayerProperty* PlayerProperties::find(const std::string& name) const {
    auto it = byFolded_.find(foldCase(name));
    return it == byFolded_.end() ? nullptr : &it->second;
}

Result PlayerProperties::get(Context& world, const std::string& name, pellumor::ScriptValue* out) const {
    const PlayerProperty* p = find(name);
    if (p == nullptr) return ErrNotFound;
    ValueEntry e;
    e.type = p->type;
    e.integer = p->integer;
    e.text = p->text;
    *out = world.store().make(std::move(e));
    return pellumor::kOk;
}

Result PlayerProperties::set(const std::string& name, const ValueEntry& value) {
    auto it = byFolded_.find(foldCase(name));
    if (it == byFolded_.end()) return ErrNotFound;
    PlayerProperty& p = it->second;
    if (value.type != p.type) return ErrBadValue;
    // Setting floatPrecision to 16 has the right type but is out of range, so it gives ErrRefused;
    // setting it to a string has already given ErrBadValue.
    if (p.readOnly || (p.accepts && !p.accepts(value))) return ErrRefused;
    p.integer = value.integer;
    p.text = value.text;
    return pellumor::kOk;
}

}  // namespace refhost
