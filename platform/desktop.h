// The desktop functions the module calls past the host: the display mode, the cursor,
// synthesised mouse input, window rectangles and a pause. On Windows these are the system's
// own; elsewhere they reach the virtual desktop of platform/virtual_desktop/.
#pragma once

#include <cstdint>

#include "platform/display_mode.h"

namespace pellumor::platform {

// Flags of a display-mode change.
constexpr uint32_t kChangeFullscreen = 4;  // temporary: the stored settings are kept
constexpr uint32_t kChangeToStored = 0;    // with no record: back to the stored settings

// Flags of a mouse event.
constexpr uint32_t kMouseLeftDown = 0x0002;
constexpr uint32_t kMouseLeftUp = 0x0004;
constexpr uint32_t kMouseRightDown = 0x0008;
constexpr uint32_t kMouseRightUp = 0x0010;

// A window's outer rectangle in screen pixels, in the system's own field order.
struct WindowRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Native window handles are 32 bits wide, as the host hands them over.
using NativeWindow = uint32_t;

// The system's answer: 0 when the mode was set, a negative code when refused.
int32_t changeDisplaySettings(const DisplayMode* modeOrNull, uint32_t flags);
bool setCursorPosition(int32_t x, int32_t y);
void mouseEvent(uint32_t flags, uint32_t dx, uint32_t dy, uint32_t data, uintptr_t extraInfo);
// Fills *out only when it answers true.
bool windowRect(NativeWindow window, WindowRect* out);
void pause(uint32_t milliseconds);

}  // namespace pellumor::platform
