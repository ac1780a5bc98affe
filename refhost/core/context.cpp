/*
 * Carries out the checks, value making and teardown that host objects share. The check functions
 * turn bad inputs into findings, and the value makers fill an entry and pass it to hostValue,
 * which stores it and records the host's hold. The holds live in held_, apart from the store, so
 * that teardown can tell the host's references from the module's. The objects must still exist
 * while leaks are reported, so endObjects comes last.
 */
#include "refhost/core/context.h"

#include <algorithm>

#include "refhost/core/poison.h"
#include "refhost/core/problems.h"

using pellumor::ScriptValue;

namespace refhost {

void Context::problem(const std::string& text) {
    problems_.push_back(text);
    reportProblem(text);
}

void Context::runHooks(const std::string& op) {
    auto it = hooks_.find(op);
    if (it == hooks_.end()) return;
    // The loop walks a copy, since a push_back to this operation's list could move the functions
    // being run. A hook added here first runs at the next call.
    const std::vector<std::function<void()>> hooks = it->second;  // a hook may add hooks
    for (const auto& hook : hooks) hook();
}

// Void passes like a live value; a null pointer is a finding, so a caller can refuse on false
// without reporting again.
bool Context::checkValue(const ScriptValue* value, const char* op) {
    if (value == nullptr) {
        problem(std::string(op) + " was given a null value");
        return false;
    }
    switch (store_.state(*value)) {
        case ValueStore::State::Void:
        case ValueStore::State::Live: return true;
        case ValueStore::State::Poison:
            problem(std::string(op) + " was given the output of a failed operation");
            return false;
        case ValueStore::State::Released:
            problem(std::string(op) + " was given a value that was already released");
            return false;
        case ValueStore::State::Unknown:
            problem(std::string(op) + " was given a value the host never made");
            return false;
    }
    return false;
}

// Reports poison but refuses nothing: the caller goes on with the number.
void Context::checkInteger(int32_t number, const char* op) {
    if (isPoison(number)) problem(std::string(op) + " was given the output of a failed operation");
}

bool Context::checkText(const char* text, const char* op) {
    // A null text is refused without a finding, unlike a null value in checkValue.
    if (text == nullptr) return false;
    if (isPoisonText(text)) {
        problem(std::string(op) + " was given the text of a failed operation");
        return false;
    }
    return true;
}

std::string Context::describe(const ScriptValue& value) const {
    switch (store_.state(value)) {
        case ValueStore::State::Void: return "<Void>";
        case ValueStore::State::Live: return store_.literal(value);
        case ValueStore::State::Released: return "<released value>";
        case ValueStore::State::Poison: return "<poison>";
        case ValueStore::State::Unknown: break;
    }
    return "<foreign value>";
}

namespace {
ValueEntry entryOf(ValueType type) {
    ValueEntry e;
    e.type = type;
    return e;
}
}  // namespace

// Records the hold without a retain, because the reference the new value starts with becomes the
// host's; hold() must add one for a value that already exists.
ScriptValue Context::hostValue(ValueEntry entry) {
    ScriptValue v = store_.make(std::move(entry));
    held_.hold(v);
    return v;
}

ScriptValue Context::integer(int32_t n) {
    ValueEntry e = entryOf(ValueType::Integer);
    e.integer = n;
    return hostValue(std::move(e));
}

ScriptValue Context::string(const std::string& text) {
    ValueEntry e = entryOf(ValueType::String);
    e.text = text;
    return hostValue(std::move(e));
}

ScriptValue Context::symbolValue(const std::string& name) {
    ValueEntry e = entryOf(ValueType::Symbol);
    e.symbol = symbols_.intern(name);
    return hostValue(std::move(e));
}

ScriptValue Context::list(const std::vector<ScriptValue>& items) {
    ValueEntry e = entryOf(ValueType::List);
    e.items = items;
    // The list takes references of its own, so giving up the host's hold on an item leaves the
    // list intact.
    for (const ScriptValue& item : items) store_.retain(item);
    return hostValue(std::move(e));
}

ScriptValue Context::floatValue(double number) {
    ValueEntry e = entryOf(ValueType::Float);
    e.number = number;
    return hostValue(std::move(e));
}

// Keys and values lie flat in items, alternating: the pairs (a, 1) and (b, 2) become a, 1, b, 2.
ScriptValue Context::propList(const std::vector<std::pair<ScriptValue, ScriptValue>>& pairs) {
    ValueEntry e = entryOf(ValueType::PropertyList);
    for (const auto& [key, value] : pairs) {
        e.items.push_back(key);
        e.items.push_back(value);
        store_.retain(key);
        store_.retain(value);
    }
    return hostValue(std::move(e));
}

ScriptValue Context::point(int32_t x, int32_t y) {
    ValueEntry e = entryOf(ValueType::Point);
    e.point = {x, y};
    return hostValue(std::move(e));
}

ScriptValue Context::rect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
    ValueEntry e = entryOf(ValueType::Rect);
    e.rect = {top, left, bottom, right};
    return hostValue(std::move(e));
}

ScriptValue Context::memberRef(int32_t castIndex, int32_t memberIndex) {
    ValueEntry e = entryOf(ValueType::MemberRef);
    e.ref = {castIndex, memberIndex};
    return hostValue(std::move(e));
}

ScriptValue Context::objectValue(const std::string& name) {
    ValueEntry e = entryOf(ValueType::Object);
    e.text = name;
    return hostValue(std::move(e));
}

// Values that are not live, Void among them, are passed over and add no hold for teardown to
// release.
void Context::hold(const ScriptValue& v) {
    if (store_.state(v) != ValueStore::State::Live) return;
    store_.retain(v);
    held_.hold(v);
}

void Context::adopt(const ScriptValue& v) {
    if (store_.state(v) != ValueStore::State::Live) return;
    held_.hold(v);
}

// Without a recorded hold nothing is released, so a surplus drop cannot use up a reference the
// module owns.
void Context::drop(const ScriptValue& v) {
    // The latest hold of it is given up.
    if (held_.drop(v)) store_.release(v);
}

void Context::finishOperations() {
    for (const std::string& op : trace_.open()) problem(op + " began and never answered");
}

// Each kind of leak is named one by one up to this many, then counted: a world torn down
// with hundreds of thousands of values or objects out reports them in a few lines, and
// takes no memory in proportion to them.
constexpr size_t kLeaksNamed = 20;

void Context::finishValuesAndReferences() {
    // The host's holds go first, so that what the store still lists as live afterwards is owed by
    // the module.
    held_.forEach([&](const ScriptValue& v) {
        if (!store_.release(v)) problem("the module released a value the host held: " + describe(v));
    });
    held_.clear();
    size_t values = 0;
    // With 25 values out, 20 are named here and the next line reports 5 more.
    for (const std::string& v : store_.live(kLeaksNamed, &values)) problem("a value was never released: " + v);
    if (values > kLeaksNamed) problem(std::to_string(values - kLeaksNamed) + " more values were never released");
    size_t objects = 0;
    for (const auto& object : objects_) {
        // An object without references is skipped before it is counted; past the limit the count
        // still grows, for the closing line.
        if (object->moduleRefs() <= 0 || ++objects > kLeaksNamed) continue;
        problem(object->label() + " still has " + std::to_string(object->moduleRefs()) +
                " reference(s) the module never released");
    }
    if (objects > kLeaksNamed)
        problem(std::to_string(objects - kLeaksNamed) + " more objects still have references the module never released");
}

void Context::endObjects() {
    // This map holds bare pointers, so it goes first: a find() made while an object is being
    // destroyed gets null, not a dangling pointer.
    byAddress_.clear();
    objects_.clear();
}

}  // namespace refhost
