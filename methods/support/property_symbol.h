// A property named by a script argument.
#pragma once

#include "script/script_instance.h"

namespace pellumor::methods {

// Longest property name, with its terminating zero; the host cuts longer names.
constexpr int32_t kPropertyNameSize = 32;

// Argument k as text (limit 32), then as the host's symbol for that text. Returns the
// first failed step's code, and then *out is 0: a symbol the host never made is not
// handed to a property operation, which could otherwise name some other property.
Result propertySymbol(ScriptInstance& self, const CallInfo& info, int32_t k, Symbol* out);

// The same where the owner of the property judges the name: a name that does not convert
// gives 0, which names no property.
inline Symbol propertyArgument(ScriptInstance& self, const CallInfo& info, int32_t k) {
    Symbol property = 0;
    propertySymbol(self, info, k, &property);
    return property;
}

}  // namespace pellumor::methods
