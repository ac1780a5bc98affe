/*
 * Turns argument 1 into a property symbol and stores the movie's value for it, returning the code
 * of storeResult.
 */
#include "methods/methods.h"
#include "methods/support/property_symbol.h"
#include "methods/support/result_value.h"

namespace pellumor::methods {

Result movieProp(ScriptInstance& self, CallInfo& info) {
    const Symbol property = propertyArgument(self, info, 1);
    return storeResult(info, [&](ScriptValue* out) { return self.movie->getProp(property, out); });
}

}  // namespace pellumor::methods
