// Calling a script handler named by the call's first argument.
#pragma once

#include "script/script_instance.h"

namespace pellumor::methods {

// Converts argument 1 to the handler's symbol and calls the handler through the player with
// every argument after it (count argCount - 2, straight from the host's array). With
// wantResult the handler's value becomes the call's result when the handler call succeeds;
// without it no result is asked for. A symbol that cannot be made returns that code and
// runs nothing.
Result callNamedHandler(ScriptInstance& self, CallInfo& info, bool wantResult);

}  // namespace pellumor::methods
