/*
 * Shared body of callACommand and callAFunction, which differ only in whether the player gets a
 * place for the handler's value.
 */
#include "methods/general/handler_call.h"

#include "methods/support/arguments.h"
#include "methods/support/call_result.h"

namespace pellumor::methods {

Result callNamedHandler(ScriptInstance& self, CallInfo& info, bool wantResult) {
    Symbol handler = 0;
    if (Result r = symbolArgument(self, info, 1, &handler)) return r;
    // With argCount 5 the handler gets 3 values, args[2] to args[4]; with 2 it gets none.
    const int32_t handlerArgCount = info.argCount - 2;
    ScriptValue* handlerArgs = info.args + 2;
    if (!wantResult) return self.player->callHandler(handler, handlerArgCount, handlerArgs, nullptr);
    return storeResult(info, [&](ScriptValue* out) {
        return self.player->callHandler(handler, handlerArgCount, handlerArgs, out);
    });
}

}  // namespace pellumor::methods
