#include "methods/methods.h"

namespace pellumor::methods {

// Not part of this build yet.
Result winGetParent(ScriptInstance&, CallInfo&) { return ErrMethodMissing; }

}  // namespace pellumor::methods
