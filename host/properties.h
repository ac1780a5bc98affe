// The property pair that the player, movie, cast, member and sprite share.
#pragma once

#include "host/records.h"

// Declared inside each interface so that the table order stays explicit.
#define PELLUMOR_PROPERTY_OPERATIONS                                                   \
    /* *out is the caller's value on success. */                                      \
    virtual Result PELLUMOR_CALL getProp(Symbol property, ScriptValue* out) = 0;       \
    virtual Result PELLUMOR_CALL setProp(Symbol property, const ScriptValue* value) = 0
