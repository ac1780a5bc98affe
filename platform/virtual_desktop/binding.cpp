// The desktop table itself, built into libpellumor_desktop alone (never into the module).
#include "platform/virtual_desktop/binding.h"

#include <cerrno>
#include <ctime>

namespace pellumor::platform {
namespace {

int32_t refuseMode(void*, const DisplayMode*, uint32_t) { return kDisplayChangeFailed; }
bool refuseCursor(void*, int32_t, int32_t) { return false; }
void dropMouseEvent(void*, uint32_t, uint32_t, uint32_t, uint32_t, uintptr_t) {}
bool noWindow(void*, NativeWindow, WindowRect*) { return false; }

// Splits the pause into whole seconds and nanoseconds: 1500 ms becomes 1 s and 500000000 ns, which
// keeps the second part below one second as nanosleep requires.
void waitFor(void*, uint32_t milliseconds) {
    timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal ends nanosleep early with EINTR and leaves the unslept time in left, so the loop
    // sleeps only the rest. Any other error ends the pause.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

constexpr DesktopBinding kNoDisplay = {nullptr, refuseMode, refuseCursor, dropMouseEvent, noWindow, waitFor};

DesktopBinding installed = kNoDisplay;

}  // namespace

extern "C" {

const DesktopBinding* pellumor_desktop_binding() { return &installed; }

// The functions and the context pointer are copied, but not what context points to, which must
// live as long as the table is in force.
void pellumor_desktop_install(const DesktopBinding* binding) { installed = binding ? *binding : kNoDisplay; }

}

}  // namespace pellumor::platform
