// The player's properties by name: each an integer or a string, with the values it accepts.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "host/records.h"
#include "refhost/core/value_store.h"

namespace refhost {

class Context;

struct PlayerProperty {
    ValueType type = ValueType::Integer;  // Integer or String
    int32_t integer = 0;
    std::string text;
    bool readOnly = false;
    // Whether a value of the right type is one the player takes; none: every value.
    std::function<bool(const ValueEntry&)> accepts;
};

class PlayerProperties {
public:
    // floatPrecision (0 to 15), itemDelimiter (one character), exitLock (0 or 1), colorDepth
    // (1, 2, 4, 8, 16, 24 or 32) and the read-only productVersion.
    PlayerProperties();

    void define(const std::string& name, PlayerProperty property);
    // Null for a name the player has no property of.
    const PlayerProperty* find(const std::string& name) const;

    // A new value of the property, the caller's; ErrNotFound for an unknown name.
    pellumor::Result get(Context& world, const std::string& name, pellumor::ScriptValue* out) const;
    // ErrNotFound for an unknown name, ErrBadValue for a value of another type, ErrRefused
    // for a read-only property or a value it does not accept. The value stays the caller's.
    pellumor::Result set(const std::string& name, const ValueEntry& value);

private:
    std::map<std::string, PlayerProperty> byFolded_;
};

}  // namespace refhost
