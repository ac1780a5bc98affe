// The application's window handles and the stage window.
#pragma once

#include "host/windows.h"
#include "refhost/tracked.h"

namespace refhost {

// Answers the module's requests for the application window and for stage window details through
// notHosted, which gets the call's name and the out pointers and supplies the result. The stage
// window also carries a name; AppWindow passes an empty one.
class AppWindow : public HostObject<pellumor::HostAppWindow> {
public:
    explicit AppWindow(World& world) : HostObject(world, "HostAppWindow", "") {}

    pellumor::Result PELLUMOR_CALL getAppInstanceAndWindow(int32_t* instance, int32_t* window) override {
        return notHosted("HostAppWindow.getAppInstanceAndWindow", instance, window);
    }
};

class StageWindow : public HostObject<pellumor::HostStageWindow> {
public:
    StageWindow(World& world, const std::string& name) : HostObject(world, "HostStageWindow", name) {}

    pellumor::Result PELLUMOR_CALL getWindowInfo(pellumor::WindowInfo* out) override {
        return notHosted("HostStageWindow.getWindowInfo", out);
    }
};

}  // namespace refhost
