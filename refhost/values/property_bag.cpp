/*
 * Keeps property values by symbol, each with a rule for the module's sets, and makes new integer,
 * string and symbol values. The module's path is set, which runs check and then put; host code
 * reaches define and put directly, past the rule. The bag holds what it stores and drops what it
 * replaces, while get adds a reference for the module.
 */
#include "refhost/values/property_bag.h"

#include "refhost/core/context.h"

using pellumor::Result;
using pellumor::ScriptValue;
using pellumor::Symbol;

namespace refhost {
namespace {

// Types must match exactly, with no conversion: a property that takes String refuses the integer
// 5.
bool accepts(PropertyBag::Accepts rule, ValueType type) {
    switch (rule) {
        case PropertyBag::Accepts::Any: return true;
        case PropertyBag::Accepts::Integer: return type == ValueType::Integer;
        case PropertyBag::Accepts::String: return type == ValueType::String;
        case PropertyBag::Accepts::Symbol: return type == ValueType::Symbol;
        case PropertyBag::Accepts::List: return type == ValueType::List;
        case PropertyBag::Accepts::Point: return type == ValueType::Point;
        case PropertyBag::Accepts::MemberRef: return type == ValueType::MemberRef;
        case PropertyBag::Accepts::Nothing: return false;
    }
    // Reached only by a rule outside the enumeration, which then accepts nothing.
    return false;
}

}  // namespace

// The copied entries name the same values as other's, so each needs a second hold; a put in one
// bag then leaves the other's value in place.
PropertyBag::PropertyBag(const PropertyBag& other) : world_(other.world_), entries_(other.entries_) {
    for (const auto& [property, entry] : entries_) world_->hold(entry.value);
}

PropertyBag& PropertyBag::operator=(const PropertyBag& other) {
    // Without this test, assigning a bag to itself would drop its values before holding them
    // again, and one held by nobody else could be lost.
    if (this == &other) return *this;
    // Dropped while world_ still names the world that these values belong to.
    for (const auto& [property, entry] : entries_) world_->drop(entry.value);
    world_ = other.world_;
    entries_ = other.entries_;
    for (const auto& [property, entry] : entries_) world_->hold(entry.value);
    return *this;
}

void PropertyBag::define(const std::string& name, const ScriptValue& value, Accepts rule) {
    const Symbol property = world_->symbol(name);
    auto it = entries_.find(property);
    if (it != entries_.end()) world_->drop(it->second.value);
    world_->hold(value);
    entries_[property] = {value, rule};
}

void PropertyBag::put(Symbol property, const ScriptValue& value) {
    auto it = entries_.find(property);
    if (it == entries_.end()) return;
    // Held before the old value is dropped: when both are the same value, its count does not reach
    // zero in between.
    world_->hold(value);
    world_->drop(it->second.value);
    it->second.value = value;
}

ScriptValue PropertyBag::value(const std::string& name) const { return value(world_->symbols().find(name)); }

ScriptValue PropertyBag::value(Symbol property) const {
    auto it = entries_.find(property);
    return it == entries_.end() ? pellumor::kVoidValue : it->second.value;
}

Result PropertyBag::get(Symbol property, ScriptValue* out) const {
    auto it = entries_.find(property);
    if (it == entries_.end()) return poisonOut(out), ErrNotFound;
    // Balances the module's later release, which would otherwise use up the bag's reference.
    world_->store().retain(it->second.value);
    *out = it->second.value;
    return pellumor::kOk;
}

// The order of the tests decides the code: a read-only property answers ErrRefused even for a bad
// value, because the value is looked at only afterwards.
Result PropertyBag::check(Symbol property, const ScriptValue* value, const char* op) const {
    auto it = entries_.find(property);
    if (it == entries_.end()) return ErrNotFound;
    if (it->second.accepts == Accepts::Nothing) return ErrRefused;
    if (!world_->checkValue(value, op)) return ErrBadValue;
    if (!accepts(it->second.accepts, world_->store().typeOf(*value))) return ErrBadValue;
    return pellumor::kOk;
}

Result PropertyBag::set(Symbol property, const ScriptValue* value, const char* op) {
    // Any code but kOk ends the set here, and the old value stays.
    if (Result r = check(property, value, op)) return r;
    put(property, *value);
    return pellumor::kOk;
}

}  // namespace refhost

namespace refhost {

ScriptValue newIntegerValue(Context& world, int32_t n) {
    ValueEntry e;
    e.type = ValueType::Integer;
    e.integer = n;
    return world.store().make(std::move(e));
}

ScriptValue newStringValue(Context& world, const std::string& text) {
    ValueEntry e;
    e.type = ValueType::String;
    e.text = text;
    return world.store().make(std::move(e));
}

// The symbol is stored as given, without asking whether the world knows it.
ScriptValue newSymbolValue(Context& world, Symbol symbol) {
    ValueEntry e;
    e.type = ValueType::Symbol;
    e.symbol = symbol;
    return world.store().make(std::move(e));
}

}  // namespace refhost
