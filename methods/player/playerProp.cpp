#include "methods/methods.h"
#include "methods/support/call_result.h"
#include "methods/support/property_symbol.h"

namespace pellumor::methods {

// The player property that argument 1 names. The value the player delivers becomes the
// call's result as it is; a refused read leaves the result alone and answers the host's code.
Result playerProp(ScriptInstance& self, CallInfo& info) {
    const Symbol property = propertyArgument(self, info, 1);
    return storeResult(info, [&](ScriptValue* out) { return self.player->getProp(property, out); });
}

}  // namespace pellumor::methods
