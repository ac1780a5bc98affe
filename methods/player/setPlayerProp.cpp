#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/property_symbol.h"

namespace pellumor::methods {

// Sets the player property that argument 1 names to argument 2 and answers the player's
// code, so a refused name or value comes back as the host's own code. The host takes what
// it needs from the value; the module takes no reference of its own.
Result setPlayerProp(ScriptInstance& self, CallInfo& info) {
    const Symbol property = propertyArgument(self, info, 1);
    const ScriptValue value = argument(info, 2);
    return self.player->setProp(property, &value);
}

}  // namespace pellumor::methods
