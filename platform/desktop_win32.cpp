// The desktop on Windows: user32 and kernel32 themselves.
#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN  // keeps the system's own class-object declarations out
#endif
#include <windows.h>

#include <cstddef>
#include <cstring>

#include "platform/desktop.h"

namespace pellumor::platform {

// The record and flags are declared without the system's headers; here they meet them.
static_assert(sizeof(DEVMODEA) == sizeof(DisplayMode), "DisplayMode matches DEVMODEA");
// Equal size alone would not catch two fields trading places, so the offsets are pinned too:
// changeDisplaySettings copies the record as raw bytes, and a shifted width would be read as some
// other setting.
static_assert(offsetof(DEVMODEA, dmDeviceName) == offsetof(DisplayMode, deviceName), "dmDeviceName");
static_assert(offsetof(DEVMODEA, dmSize) == offsetof(DisplayMode, size), "dmSize");
static_assert(offsetof(DEVMODEA, dmFields) == offsetof(DisplayMode, fields), "dmFields");
static_assert(offsetof(DEVMODEA, dmColor) == offsetof(DisplayMode, color), "dmColor");
static_assert(offsetof(DEVMODEA, dmFormName) == offsetof(DisplayMode, formName), "dmFormName");
static_assert(offsetof(DEVMODEA, dmBitsPerPel) == offsetof(DisplayMode, bitsPerPixel), "dmBitsPerPel");
static_assert(offsetof(DEVMODEA, dmPelsWidth) == offsetof(DisplayMode, width), "dmPelsWidth");
static_assert(offsetof(DEVMODEA, dmPelsHeight) == offsetof(DisplayMode, height), "dmPelsHeight");
static_assert(offsetof(DEVMODEA, dmDisplayFrequency) == offsetof(DisplayMode, displayFrequency),
              "dmDisplayFrequency");
static_assert(offsetof(DEVMODEA, dmPanningHeight) == offsetof(DisplayMode, panningHeight), "dmPanningHeight");
// Flag values go to the system untranslated, so each constant must equal the system's bit.
static_assert(DM_BITSPERPEL == kModeFieldBitsPerPixel && DM_PELSWIDTH == kModeFieldWidth &&
                  DM_PELSHEIGHT == kModeFieldHeight,
              "display-mode field flags");
static_assert(CDS_FULLSCREEN == kChangeFullscreen, "CDS_FULLSCREEN");
static_assert(MOUSEEVENTF_LEFTDOWN == kMouseLeftDown && MOUSEEVENTF_LEFTUP == kMouseLeftUp &&
                  MOUSEEVENTF_RIGHTDOWN == kMouseRightDown && MOUSEEVENTF_RIGHTUP == kMouseRightUp,
              "mouse event flags");
static_assert(sizeof(RECT) == sizeof(WindowRect) && offsetof(RECT, left) == offsetof(WindowRect, left) &&
                  offsetof(RECT, top) == offsetof(WindowRect, top) &&
                  offsetof(RECT, right) == offsetof(WindowRect, right) &&
                  offsetof(RECT, bottom) == offsetof(WindowRect, bottom),
              "WindowRect matches RECT");

// The system's code comes back unchanged; 0 alone means the mode was set.
int32_t changeDisplaySettings(const DisplayMode* modeOrNull, uint32_t flags) {
    // Null has to reach the system as null, which with flags 0 restores the stored settings; the
    // copy below needs a real record.
    if (modeOrNull == nullptr) return ChangeDisplaySettingsA(nullptr, flags);
    DEVMODEA mode;
    // A copy, not a cast: the two structs are unrelated types to the compiler, and the system's
    // parameter is not const.
    std::memcpy(&mode, modeOrNull, sizeof mode);
    return ChangeDisplaySettingsA(&mode, flags);
}

bool setCursorPosition(int32_t x, int32_t y) { return SetCursorPos(x, y) != FALSE; }

// With button flags alone dx and dy move nothing and the click lands at the cursor, so position it
// first. The system call returns nothing, so failure goes unreported.
void mouseEvent(uint32_t flags, uint32_t dx, uint32_t dy, uint32_t data, uintptr_t extraInfo) {
    mouse_event(flags, dx, dy, data, extraInfo);
}

bool windowRect(NativeWindow window, WindowRect* out) {
    RECT rect;
    // Widened unsigned, so 0x80000001 gains zero upper bits on 64-bit builds, not sign bits.
    // Filling a local first leaves *out untouched on failure.
    if (!GetWindowRect(reinterpret_cast<HWND>(static_cast<uintptr_t>(window)), &rect)) return false;
    *out = WindowRect{rect.left, rect.top, rect.right, rect.bottom};
    return true;
}

// Blocks the calling thread; 0 only yields, and 0xFFFFFFFF waits forever.
void pause(uint32_t milliseconds) { Sleep(milliseconds); }

}  // namespace pellumor::platform

#endif
