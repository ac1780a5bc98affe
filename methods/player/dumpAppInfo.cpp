#include "methods/methods.h"

namespace pellumor::methods {

// Not part of this build yet.
Result dumpAppInfo(ScriptInstance&) { return ErrMethodMissing; }

}  // namespace pellumor::methods
