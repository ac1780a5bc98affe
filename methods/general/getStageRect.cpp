#include "methods/methods.h"
#include "platform/desktop.h"
#include "script/slot.h"

namespace pellumor::methods {
namespace {

// Only a stage of this kind carries a native window handle.
constexpr int32_t kNativeStage = 1;

// The stage's outer rectangle in screen pixels, or all zeros when the stage has no native
// window or the system cannot tell its rectangle.
HostRect stageRectOf(const WindowInfo& stage) {
    HostRect rect{0, 0, 0, 0};
    platform::WindowRect window{};
    if (stage.kind == kNativeStage && platform::windowRect(stage.nativeWindow, &window))
        rect = HostRect{window.top, window.left, window.bottom, window.right};
    return rect;
}

}  // namespace

Result getStageRect(ScriptInstance& self, CallInfo& info) {
    // The stage window is held for this call alone.
    SlotGuard<HostStageWindow> hold(self.stageWindow);
    if (Result r = fill(self.stageWindow, [&](HostStageWindow** out) { return self.movie->getStageWindow(out); }))
        return r;
    WindowInfo stage{};
    if (Result r = self.stageWindow->getWindowInfo(&stage)) return r;

    const HostRect rect = stageRectOf(stage);
    ScriptValue made = kVoidValue;
    // A rect the host could not make leaves the result as the host passed it.
    if (self.values->fromRect(&rect, &made) == kOk) info.result = made;
    return kOk;
}

}  // namespace pellumor::methods
