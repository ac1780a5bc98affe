/*
 * Sets one property of the cast that argument 1 names, answering with the cast's own code.
 */
#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/cast_argument.h"
#include "methods/support/property_symbol.h"
#include "script/slot.h"

namespace pellumor::methods {

Result setCastProp(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    if (Result r = castArgument(self, info, 1, self.cast)) return r;
    const Symbol property = propertyArgument(self, info, 2);
    // The value is passed on unconverted, through a local that lasts until setProp returns.
    const ScriptValue value = argument(info, 3);
    return self.cast->setProp(property, &value);
}

}  // namespace pellumor::methods
