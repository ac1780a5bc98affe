// The application's window handles and the stage window.
#pragma once

#include <string>

#include "host/windows.h"
#include "refhost/core/tracked.h"
#include "refhost/desktop/virtual_desktop.h"

namespace refhost {

// Settable handles of the application instance and its main window; 0 is allowed for either.
class AppWindow : public HostObject<pellumor::HostAppWindow> {
public:
    explicit AppWindow(Context& world) : HostObject(world, "HostAppWindow", "") {}

    pellumor::Result PELLUMOR_CALL getAppInstanceAndWindow(int32_t* a0, int32_t* a1) override {
        return guarded([&] { return getAppInstanceAndWindowOp(a0, a1); });
    }
    pellumor::Result getAppInstanceAndWindowOp(int32_t* instance, int32_t* window);

    // Small numbers that fit the 32-bit fields of the real host.
    int32_t instance = 0x00400000;
    int32_t window = 0x000300A2;
};

// The window a movie plays in. Kind 1 names a native window in nativeWindow: by default a
// window of the virtual desktop (on Windows, no window until a test names a real one).
class StageWindow : public HostObject<pellumor::HostStageWindow> {
public:
    StageWindow(Context& world, const std::string& name, uint32_t nativeWindow);

    pellumor::Result PELLUMOR_CALL getWindowInfo(pellumor::WindowInfo* a0) override {
        return guarded([&] { return getWindowInfoOp(a0); });
    }
    pellumor::Result getWindowInfoOp(pellumor::WindowInfo* out);

    static constexpr int32_t kNativeKind = 1;
    // What getWindowInfo writes; every field settable.
    pellumor::WindowInfo info;
};

#if !defined(_WIN32)
// A 640 by 480 stage with a frame and a title bar, as a new window of desktop.
uint32_t newStageWindow(VirtualDesktop& desktop);
#endif

}  // namespace refhost
