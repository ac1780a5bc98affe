/*
 * Answers the module's questions about the application's and the stage's windows from settable
 * public fields, poisoning the outputs when enter() returns an error.
 */
#include "refhost/desktop/windows.h"


namespace refhost {

pellumor::Result AppWindow::getAppInstanceAndWindowOp(int32_t* instance_, int32_t* window_) {
    if (pellumor::Result r = enter("HostAppWindow.getAppInstanceAndWindow"))
        return poisonOut(instance_), poisonOut(window_), answer(r);
    *instance_ = instance;
    *window_ = window;
    return answer(pellumor::kOk);
}

#if !defined(_WIN32)
// 744 - 96 = 648 and 564 - 58 = 506, which leaves 8 across and 26 down for the frame and title
// bar.
uint32_t newStageWindow(VirtualDesktop& desktop) { return desktop.createWindow({96, 58, 744, 564}); }
#endif

// Fields 2, 4 and 5 carry host numbers the module never reads.
StageWindow::StageWindow(Context& world, const std::string& name, uint32_t nativeWindow)
    : HostObject(world, "HostStageWindow", name), info{kNativeKind, 0x51A6E, nativeWindow, 640, 480} {}

pellumor::Result StageWindow::getWindowInfoOp(pellumor::WindowInfo* out) {
    if (pellumor::Result r = enter("HostStageWindow.getWindowInfo", name())) return poisonOut(out), answer(r);
    *out = info;
    return answer(pellumor::kOk);
}

}  // namespace refhost
