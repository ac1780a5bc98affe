#include "methods/methods.h"

namespace pellumor::methods {

// Not part of this build yet.
Result castProp(ScriptInstance&, CallInfo&) { return ErrMethodMissing; }

}  // namespace pellumor::methods
