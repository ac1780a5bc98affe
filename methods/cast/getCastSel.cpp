#include "methods/methods.h"

namespace pellumor::methods {

// Not part of this build yet.
Result getCastSel(ScriptInstance&, CallInfo&) { return ErrMethodMissing; }

}  // namespace pellumor::methods
