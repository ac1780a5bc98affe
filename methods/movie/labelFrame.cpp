#include "methods/methods.h"

namespace pellumor::methods {

// Not part of this build yet.
Result labelFrame(ScriptInstance&, CallInfo&) { return ErrMethodMissing; }

}  // namespace pellumor::methods
