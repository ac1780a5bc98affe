#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/owned_value.h"

namespace pellumor::methods {

// Sends the message to the sprite's script. The values handed over start at the message
// symbol itself (argument 2), so the handler sees the message first, then any further
// script arguments. Nothing is reported to the script: the send's answer, its value and
// its handled flag are dropped, and 0 comes back whatever happened.
Result sendSpriteMsg(ScriptInstance& self, CallInfo& info) {
    int32_t channel = 0;
    Symbol message = 0;
    // A channel or message the script did not name is not sent to in its place.
    if (integerArgument(self, info, 1, &channel) != kOk) return kOk;
    if (symbolArgument(self, info, 2, &message) != kOk) return kOk;
    int32_t handled = 0;
    // The handler's value is the module's after a successful send, and nobody wants it.
    OwnedValue reply(self.values);
    reply.make([&](ScriptValue* out) {
        return self.movie->sendSpriteMessage(channel, message, info.argCount - 2, info.args + 2, out, &handled);
    });
    return kOk;
}

}  // namespace pellumor::methods
