#include "methods/methods.h"
#include "platform/desktop.h"

namespace pellumor::methods {

// Back to the stored display mode. The declared argument is never read, and the system's
// answer is not reported.
Result restoreResolution(ScriptInstance&, CallInfo&) {
    platform::changeDisplaySettings(nullptr, platform::kChangeToStored);
    return kOk;
}

}  // namespace pellumor::methods
