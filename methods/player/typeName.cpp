#include "methods/methods.h"

namespace pellumor::methods {

// Not part of this build yet.
Result typeName(ScriptInstance&, CallInfo&) { return ErrMethodMissing; }

}  // namespace pellumor::methods
