#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "platform/desktop.h"

namespace pellumor::methods {
namespace {

constexpr uint32_t kClickPauseMilliseconds = 50;

struct ButtonFlags {
    uint32_t down;
    uint32_t up;
};

constexpr ButtonFlags kLeftButton = {platform::kMouseLeftDown, platform::kMouseLeftUp};
constexpr ButtonFlags kRightButton = {platform::kMouseRightDown, platform::kMouseRightUp};

}  // namespace

// A click where the cursor stands: 0 is the left button, every other number the right one.
// Blocks the calling thread between press and release. An argument that is no integer clicks
// nothing.
Result SimulateClick(ScriptInstance& self, CallInfo& info) {
    int32_t button = 0;
    if (Result r = integerArgument(self, info, 1, &button)) return r;
    const ButtonFlags flags = button == 0 ? kLeftButton : kRightButton;
    platform::mouseEvent(flags.down, 0, 0, 0, 0);
    platform::pause(kClickPauseMilliseconds);
    platform::mouseEvent(flags.up, 0, 0, 0, 0);
    return kOk;
}

}  // namespace pellumor::methods
