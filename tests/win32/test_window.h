// The real desktop of the Windows suite: a top-level window on the test's thread with the
// mouse-button messages it receives, and the system's cursor and screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace win32test {

struct ScreenRect {
    int32_t left, top, right, bottom;
};

struct ButtonMessage {
    bool right;    // else the left button
    bool down;     // else up
    int32_t time;  // the message's time, in milliseconds
};

class TestWindow {
public:
    // Visible and topmost, at the given outer rectangle in screen coordinates.
    TestWindow(int32_t left, int32_t top, int32_t width, int32_t height);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // The handle as WindowInfo.nativeWindow carries it.
    uint32_t nativeHandle() const;
    // GetWindowRect of the window.
    ScreenRect outerRect() const;
    void moveTo(int32_t left, int32_t top);

    // Runs work on a worker thread while this thread pumps the window's messages, and goes on
    // pumping until `expected` button messages have come or none came for a second.
    void pumpWhile(const std::function<void()>& work, size_t expected);
    const std::vector<ButtonMessage>& buttons() const { return buttons_; }
    void forgetButtons() { buttons_.clear(); }

private:
    void pumpPending();
    void* window_ = nullptr;
    std::vector<ButtonMessage> buttons_;
};

// Waits until this process's desktop is up: a new process's first desktop calls may
// otherwise come before it and be lost, where a real host has long had its windows.
void waitForDesktop();
int32_t screenWidth();
int32_t screenHeight();
void placeCursor(int32_t x, int32_t y);
void cursorPosition(int32_t* x, int32_t* y);
// Back to the stored display mode, whatever a test left.
void restoreDisplayMode();
// Whether this Wine prefix shows its programs in a virtual desktop of their own.
bool inWineVirtualDesktop();

}  // namespace win32test
