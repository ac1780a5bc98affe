// The reference host's desktop, where the system has none: it takes the module's display-mode
// changes, cursor moves, mouse events, window-rectangle queries and pauses through the desktop
// library's table, and keeps them for tests to read back. Time is its own clock, in
// milliseconds, which moves only when the module pauses: tests see every pause without
// waiting for one.
#pragma once

#if !defined(_WIN32)

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/virtual_desktop/binding.h"

namespace refhost {

class Trace;

using pellumor::platform::DisplayMode;
using pellumor::platform::NativeWindow;
using pellumor::platform::WindowRect;

// Answers of a display-mode change, as the system gives them.
constexpr int32_t kDisplayChanged = 0;
constexpr int32_t kDisplayBadMode = -2;
constexpr uint32_t kLargestScreen = 16384;

struct ScreenMode {
    uint32_t width;
    uint32_t height;
    uint32_t bitsPerPixel;
};

struct DisplayRequest {
    bool hasRecord;
    DisplayMode record;  // the whole record as the module filled it; zeros when it passed none
    uint32_t flags;
    int32_t answer;
};

struct CursorRequest {
    int32_t x;
    int32_t y;
};

struct MouseEvent {
    uint32_t flags;
    uint32_t dx;
    uint32_t dy;
    uint32_t data;
    uintptr_t extraInfo;
    uint64_t time;  // the desktop's clock when it came
    int32_t x;      // where the cursor stood
    int32_t y;
};

class VirtualDesktop {
public:
    // Installs itself as the desktop of the process. When it ends, the newest desktop still alive
    // takes over, or the table the first one replaced.
    // Each call the module makes is also recorded in trace, when one is given ("Desktop.SetCursorPos").
    explicit VirtualDesktop(Trace* trace = nullptr);
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    // Windows: small non-zero handles, never reused within one desktop.
    NativeWindow createWindow(const WindowRect& outer);
    void moveWindow(NativeWindow window, const WindowRect& outer);
    // A closed window's handle is unknown from then on: its rectangle cannot be read.
    void closeWindow(NativeWindow window);
    // A handle that no window of this desktop ever has: handles go up in steps of 4.
    NativeWindow unknownWindow() const { return nextWindow_ + 2; }

    // The display: every change the module asked for, and what the screen is now.
    void answerDisplayChanges(int32_t answer) { displayAnswer_ = answer; }
    const std::vector<DisplayRequest>& displayRequests() const { return displayRequests_; }
    ScreenMode screen() const { return screen_; }
    ScreenMode storedScreen() const { return stored_; }

    // The cursor: every position asked for, and where it stands (kept on the screen).
    const std::vector<CursorRequest>& cursorRequests() const { return cursorRequests_; }
    int32_t cursorX() const { return cursorX_; }
    int32_t cursorY() const { return cursorY_; }

    const std::vector<MouseEvent>& mouseEvents() const { return mouseEvents_; }
    // Told of each mouse event as it comes, after it is kept (null: nobody). It runs inside
    // the module's call, so it only notes the event: it must not throw.
    void listenToMouse(std::function<void(const MouseEvent&)> listener) { mouseListener_ = std::move(listener); }
    // A window's rectangle as the module's query would read it, without recording a call;
    // false for a window this desktop does not have.
    bool windowRectOf(NativeWindow window, WindowRect* out) const;
    const std::vector<uint32_t>& pauses() const { return pauses_; }
    uint64_t now() const { return clock_; }

    // The trace its calls are recorded in, or null.
    Trace* trace() const { return trace_; }

private:
    int32_t changeDisplay(const DisplayMode* modeOrNull, uint32_t flags);
    bool moveCursor(int32_t x, int32_t y);
    void mouse(uint32_t flags, uint32_t dx, uint32_t dy, uint32_t data, uintptr_t extraInfo);
    bool rectOf(NativeWindow window, WindowRect* out);
    // A call that answers nothing is recorded; one that answers a number begins its entry
    // and closes it with the number through answer().
    void record(const char* op, const std::string& detail);
    void begin(const char* op, const std::string& detail);
    template <class T>
    T answer(T value) {
        closeEntry(std::to_string(value));
        return value;
    }
    void closeEntry(std::string value);
    void pause(uint32_t milliseconds);

    static const pellumor::platform::DesktopBinding kBinding;

    void install();

    Trace* trace_;
    std::map<NativeWindow, WindowRect> windows_;
    NativeWindow nextWindow_ = 0x00010010;
    int32_t displayAnswer_ = kDisplayChanged;
    ScreenMode stored_{1024, 768, 32};
    ScreenMode screen_ = stored_;
    std::vector<DisplayRequest> displayRequests_;
    std::vector<CursorRequest> cursorRequests_;
    int32_t cursorX_ = 0;
    int32_t cursorY_ = 0;
    std::vector<MouseEvent> mouseEvents_;
    std::function<void(const MouseEvent&)> mouseListener_;
    std::vector<uint32_t> pauses_;
    uint64_t clock_ = 1000;
};

}  // namespace refhost

#endif
