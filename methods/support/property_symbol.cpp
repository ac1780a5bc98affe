/*
 * The output is cleared first because a failed text conversion returns before symbolFor, which
 * would otherwise clear it.
 */
#include "methods/support/property_symbol.h"

#include "methods/support/arguments.h"

namespace pellumor::methods {

Result propertySymbol(ScriptInstance& self, const CallInfo& info, int32_t k, Symbol* out) {
    *out = 0;
    char name[kPropertyNameSize];
    if (Result r = textArgument(self, info, k, name, kPropertyNameSize)) return r;
    return symbolFor(self, name, out);
}

}  // namespace pellumor::methods
