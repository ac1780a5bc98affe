#include "refhost/windows.h"

#include "refhost/world.h"

namespace refhost {

pellumor::Result AppWindow::getAppInstanceAndWindow(int32_t* instance_, int32_t* window_) {
    if (pellumor::Result r = enter("HostAppWindow.getAppInstanceAndWindow"))
        return poisonOut(instance_), poisonOut(window_), r;
    *instance_ = instance;
    *window_ = window;
    return pellumor::kOk;
}

namespace {

uint32_t defaultStageWindow(World& world) {
#if defined(_WIN32)
    (void)world;
    return 0;
#else
    // A 640 by 480 stage with a frame and a title bar.
    return world.desktop().createWindow({96, 58, 744, 564});
#endif
}

}  // namespace

// Fields 2, 4 and 5 carry host numbers the module never reads.
StageWindow::StageWindow(World& world, const std::string& name)
    : HostObject(world, "HostStageWindow", name), info{kNativeKind, 0x51A6E, defaultStageWindow(world), 640, 480} {}

pellumor::Result StageWindow::getWindowInfo(pellumor::WindowInfo* out) {
    if (pellumor::Result r = enter("HostStageWindow.getWindowInfo", name())) return poisonOut(out), r;
    *out = info;
    return pellumor::kOk;
}

}  // namespace refhost
