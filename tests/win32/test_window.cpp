/*
 * Gives the Win32 tests a real window that records its mouse buttons, and thin wrappers for the
 * cursor, the screen size and the display mode. Windows delivers a window's messages to the thread
 * that created it, so the constructor, moveTo and pumpWhile must run on that one thread. All three
 * end up in pumpPending, which notes button messages in buttons_ before dispatching them.
 * pumpWhile puts the work under test on a second thread and learns from an atomic flag when it has
 * ended.
 */
#include "test_window.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <thread>

namespace win32test {
namespace {

constexpr char kClassName[] = "PellumorTestWindow";

void registerClassOnce() {
    // A static local is initialised once, so later windows reuse the class; registering the same
    // name again would fail.
    static const bool registered = [] {
        WNDCLASSA wc = {};
        // The default procedure is enough because buttons are recorded from the message queue in
        // pumpPending, not in a window procedure.
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.lpszClassName = kClassName;
        return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
}

}  // namespace

TestWindow::TestWindow(int32_t left, int32_t top, int32_t width, int32_t height) {
    registerClassOnce();
    // Topmost keeps other ordinary windows from covering the point where a test clicks.
    HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, kClassName, "stage", WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, top,
                                width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    window_ = hwnd;
    SetForegroundWindow(hwnd);
    UpdateWindow(hwnd);
    pumpPending();
}

TestWindow::~TestWindow() { DestroyWindow(static_cast<HWND>(window_)); }

// Window handles have 32 significant bits even in a 64-bit process, so the narrowing loses
// nothing.
uint32_t TestWindow::nativeHandle() const { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window_)); }

ScreenRect TestWindow::outerRect() const {
    // Zeroed first, so a failing GetWindowRect gives an all-zero rectangle.
    RECT r = {};
    GetWindowRect(static_cast<HWND>(window_), &r);
    return {r.left, r.top, r.right, r.bottom};
}

void TestWindow::moveTo(int32_t left, int32_t top) {
    // The flags make the system ignore the null window and the zero size, so only the position
    // changes.
    SetWindowPos(static_cast<HWND>(window_), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pumpPending();
}

void TestWindow::pumpPending() {
    MSG msg;
    // No window filter: messages for other windows of this thread are dispatched too, but only
    // those of window_ are recorded.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.hwnd == window_) {
            switch (msg.message) {
            case WM_LBUTTONDOWN: buttons_.push_back({false, true, static_cast<int32_t>(msg.time)}); break;
            case WM_LBUTTONUP: buttons_.push_back({false, false, static_cast<int32_t>(msg.time)}); break;
            case WM_RBUTTONDOWN: buttons_.push_back({true, true, static_cast<int32_t>(msg.time)}); break;
            case WM_RBUTTONUP: buttons_.push_back({true, false, static_cast<int32_t>(msg.time)}); break;
            default: break;
            }
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void TestWindow::pumpWhile(const std::function<void()>& work, size_t expected) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    // Input reaches this thread's queue through the system after the worker made it.
    constexpr DWORD kQuiet = 1000;
    DWORD lastChange = GetTickCount();
    // Once the work is done, the loop ends as soon as enough buttons came. With one of two
    // expected, it waits up to 1000 ms after the last change. The unsigned subtraction stays right
    // when the tick count wraps.
    while (!done || (buttons_.size() < expected && GetTickCount() - lastChange < kQuiet)) {
        const size_t before = buttons_.size();
        pumpPending();
        // While the work runs the clock is reset again and again, so a long call does not use up
        // the quiet second.
        if (buttons_.size() != before || !done) lastChange = GetTickCount();
        // Setting done posts no message, so the wait is limited to 10 ms to notice it.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    // After the join the work no longer touches its caller's variables; the last pump takes what
    // is still queued.
    worker.join();
    pumpPending();
}

void waitForDesktop() { GetDesktopWindow(); }

int32_t screenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int32_t screenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

void placeCursor(int32_t x, int32_t y) { SetCursorPos(x, y); }

void cursorPosition(int32_t* x, int32_t* y) {
    POINT p = {};
    GetCursorPos(&p);
    *x = p.x;
    *y = p.y;
}

// A null mode makes the system return to the one stored in the registry.
void restoreDisplayMode() { ChangeDisplaySettingsA(nullptr, 0); }

bool inWineVirtualDesktop() {
    char value[64] = {};
    DWORD size = sizeof value;
    // A missing key, a value of another type and an empty string all count as no virtual desktop.
    return RegGetValueA(HKEY_CURRENT_USER, "Software\\Wine\\Explorer", "Desktop", RRF_RT_REG_SZ, nullptr, value,
                        &size) == ERROR_SUCCESS &&
           value[0] != '\0';
}

}  // namespace win32test
