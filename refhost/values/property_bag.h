// Named values of a host object (movie, cast, member, sprite channel), as getProp and setProp
// show them to the module. The bag holds a reference on every value it keeps; copying a bag
// takes references of its own.
#pragma once

#include <map>
#include <string>

#include "host/records.h"
#include "refhost/core/value_store.h"

namespace refhost {

class Context;

class PropertyBag {
public:
    // What a set by the module accepts.
    enum class Accepts { Any, Integer, String, Symbol, List, Point, MemberRef, Nothing };

    explicit PropertyBag(Context& world) : world_(&world) {}
    PropertyBag(const PropertyBag& other);
    PropertyBag& operator=(const PropertyBag& other);

    // Host side: defines name with a value and the rule for the module's sets (replacing both).
    void define(const std::string& name, const pellumor::ScriptValue& value, Accepts accepts = Accepts::Any);
    // Host side: replaces the value of a defined property without asking its rule.
    void put(pellumor::Symbol property, const pellumor::ScriptValue& value);
    bool has(pellumor::Symbol property) const { return entries_.count(property) != 0; }
    // The value kept (no reference taken); void when the property is not defined.
    pellumor::ScriptValue value(const std::string& name) const;
    pellumor::ScriptValue value(pellumor::Symbol property) const;

    // Host side: calls f(property, value) for each property, in the order of their symbols.
    template <class F>
    void forEach(F f) const {
        for (const auto& [property, entry] : entries_) f(property, entry.value);
    }

    // The module's get: a reference on the value, which the module releases. ErrNotFound for
    // a property not defined; the output is poisoned on failure.
    pellumor::Result get(pellumor::Symbol property, pellumor::ScriptValue* out) const;
    // Whether the module may set property to value: ErrNotFound (not defined), ErrRefused
    // (read-only), ErrBadValue (not a value of the kind the property takes, or no live value).
    pellumor::Result check(pellumor::Symbol property, const pellumor::ScriptValue* value, const char* op) const;
    // check, then keeps the value (a reference of the bag's own: the module's value stays its own).
    pellumor::Result set(pellumor::Symbol property, const pellumor::ScriptValue* value, const char* op);

private:
    struct Entry {
        pellumor::ScriptValue value;
        Accepts accepts;
    };
    Context* world_;
    std::map<pellumor::Symbol, Entry> entries_;
};

}  // namespace refhost

namespace refhost {

// New values handed to the module: each carries one reference, the module's.
pellumor::ScriptValue newIntegerValue(Context& world, int32_t n);
pellumor::ScriptValue newStringValue(Context& world, const std::string& text);
pellumor::ScriptValue newSymbolValue(Context& world, pellumor::Symbol symbol);

}  // namespace refhost
