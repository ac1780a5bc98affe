#include "methods/methods.h"

namespace pellumor::methods {

// Not part of this build yet.
Result moaFileWrite(ScriptInstance&, CallInfo&) { return ErrMethodMissing; }

}  // namespace pellumor::methods
