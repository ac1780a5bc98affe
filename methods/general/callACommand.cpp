#include "methods/general/handler_call.h"
#include "methods/methods.h"

namespace pellumor::methods {

// The handler's value is discarded by the host: the script's call yields none.
Result callACommand(ScriptInstance& self, CallInfo& info) { return callNamedHandler(self, info, false); }

}  // namespace pellumor::methods
