/*
 * Reads one property of the cast that argument 1 names and makes it the call's result.
 */
#include "methods/methods.h"
#include "methods/support/cast_argument.h"
#include "methods/support/property_symbol.h"
#include "methods/support/result_value.h"
#include "script/slot.h"

namespace pellumor::methods {

Result castProp(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    if (Result r = castArgument(self, info, 1, self.cast)) return r;
    // The property lookup yields no code to test, so the answer is getProp's own.
    const Symbol property = propertyArgument(self, info, 2);
    return storeResult(info, [&](ScriptValue* out) { return self.cast->getProp(property, out); });
}

}  // namespace pellumor::methods
