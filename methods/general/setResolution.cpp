#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "platform/desktop.h"

namespace pellumor::methods {

// Width, height and depth in bits per pixel, for this session only. The system's answer is
// not reported: a refused mode still answers 0. An argument that is no integer changes nothing.
Result setResolution(ScriptInstance& self, CallInfo& info) {
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    if (Result r = integerArgument(self, info, 1, &width)) return r;
    if (Result r = integerArgument(self, info, 2, &height)) return r;
    if (Result r = integerArgument(self, info, 3, &depth)) return r;

    const platform::DisplayMode mode = platform::pixelMode(static_cast<uint32_t>(width),
                                                           static_cast<uint32_t>(height),
                                                           static_cast<uint32_t>(depth));
    platform::changeDisplaySettings(&mode, platform::kChangeFullscreen);
    return kOk;
}

}  // namespace pellumor::methods
