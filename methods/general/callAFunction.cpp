/*
 * Runs the script handler that argument 1 names and answers with its value.
 */
#include "methods/general/handler_call.h"
#include "methods/methods.h"

namespace pellumor::methods {

Result callAFunction(ScriptInstance& self, CallInfo& info) { return callNamedHandler(self, info, true); }

}  // namespace pellumor::methods
