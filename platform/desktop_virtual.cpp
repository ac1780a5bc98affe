// The desktop where the system has none of its own: every call goes through the table of
// the desktop library, which the program that loaded the module may have filled.
#if !defined(_WIN32)

#include "platform/desktop.h"
#include "platform/virtual_desktop/binding.h"

namespace pellumor::platform {

int32_t changeDisplaySettings(const DisplayMode* modeOrNull, uint32_t flags) {
    const DesktopBinding* d = pellumor_desktop_binding();
    return d->changeDisplaySettings(d->context, modeOrNull, flags);
}

bool setCursorPosition(int32_t x, int32_t y) {
    const DesktopBinding* d = pellumor_desktop_binding();
    return d->setCursorPosition(d->context, x, y);
}

void mouseEvent(uint32_t flags, uint32_t dx, uint32_t dy, uint32_t data, uintptr_t extraInfo) {
    const DesktopBinding* d = pellumor_desktop_binding();
    d->mouseEvent(d->context, flags, dx, dy, data, extraInfo);
}

bool windowRect(NativeWindow window, WindowRect* out) {
    const DesktopBinding* d = pellumor_desktop_binding();
    return d->windowRect(d->context, window, out);
}

void pause(uint32_t milliseconds) {
    const DesktopBinding* d = pellumor_desktop_binding();
    d->pause(d->context, milliseconds);
}

}  // namespace pellumor::platform

#endif
