// The desktop where the system has none of its own: one table of functions, kept in a small
// shared library of its own so that the module and the program that loads it reach the same
// table. Until a program installs its desktop, the table answers as a machine without a
// display would: mode changes and cursor moves are refused, windows are unknown, mouse events
// go nowhere, and a pause really waits.
#pragma once

#include <cstdint>

#include "platform/desktop.h"

// Visible from the desktop library and, undefined, in the module that calls it.
#define PELLUMOR_DESKTOP_API __attribute__((visibility("default")))

namespace pellumor::platform {

// Each function gets the context installed with it first.
struct DesktopBinding {
    void* context;
    int32_t (*changeDisplaySettings)(void* context, const DisplayMode* modeOrNull, uint32_t flags);
    bool (*setCursorPosition)(void* context, int32_t x, int32_t y);
    void (*mouseEvent)(void* context, uint32_t flags, uint32_t dx, uint32_t dy, uint32_t data,
                       uintptr_t extraInfo);
    bool (*windowRect)(void* context, NativeWindow window, WindowRect* out);
    void (*pause)(void* context, uint32_t milliseconds);
};

// What a refused display-mode change answers when no desktop is installed.
constexpr int32_t kDisplayChangeFailed = -1;

extern "C" {
// The table in force; never null.
PELLUMOR_DESKTOP_API const DesktopBinding* pellumor_desktop_binding();
// Copies the table in; null puts back the table of a machine without a display.
PELLUMOR_DESKTOP_API void pellumor_desktop_install(const DesktopBinding* binding);
}

}  // namespace pellumor::platform
