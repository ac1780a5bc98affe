/*
 * Stands in for the system's desktop calls off Windows. Each desktop installs a copy of one
 * function table with itself as the context; the table's entries pass through guarded() into
 * private methods, which trace the call and then keep, apply or answer it. A method that returns a
 * value opens its trace entry with begin() and has to leave through answer(), which closes it. The
 * list of live desktops is shared by the process and has no lock, so creating and destroying them
 * must not overlap across threads.
 */
#include "refhost/desktop/virtual_desktop.h"

#if !defined(_WIN32)

#include <algorithm>
#include <cstring>
#include <new>

#include "refhost/core/problems.h"
#include "refhost/core/trace.h"

namespace refhost {

using pellumor::platform::DesktopBinding;

namespace {

// The module calls the desktop through this table, so nothing may unwind out of it: a
// desktop that runs out of memory answers as the system does when it fails, and what it
// left open in the trace answers then.
template <class Body, class Answer>
Answer guarded(VirtualDesktop* desktop, Body body, Answer failed) noexcept {
    // The mark is taken before the body can open an entry: with 2 entries open beforehand,
    // unwinding goes back to those 2 and drops only what this call added.
    Trace* trace = desktop->trace();
    const size_t mark = trace != nullptr ? trace->openCount() : 0;
    try {
        return body();
    } catch (const std::bad_alloc&) {
    }
    // Unwinding has its own try because a second bad_alloc leaving this noexcept function would
    // end the process.
    try {
        if (trace != nullptr) trace->unwindTo(mark);
    } catch (const std::bad_alloc&) {
    }
    return failed;
}

// The context must be exactly the VirtualDesktop pointer that install() stored, since the cast
// from void* checks nothing.
VirtualDesktop* of(void* context) { return static_cast<VirtualDesktop*>(context); }

constexpr int32_t kDisplayFailed = -1;

}  // namespace

// The shared table keeps a null context; install() fills it in on a copy, so one constant table
// serves several desktops.
const DesktopBinding VirtualDesktop::kBinding = {
    nullptr,
    [](void* c, const DisplayMode* m, uint32_t f) {
        return guarded(of(c), [&] { return of(c)->changeDisplay(m, f); }, kDisplayFailed);
    },
    [](void* c, int32_t x, int32_t y) { return guarded(of(c), [&] { return of(c)->moveCursor(x, y); }, false); },
    [](void* c, uint32_t f, uint32_t dx, uint32_t dy, uint32_t d, uintptr_t e) {
        // The comma and 0 give guarded() a value to return, as mouse() itself returns nothing.
        guarded(of(c), [&] { return of(c)->mouse(f, dx, dy, d, e), 0; }, 0);
    },
    [](void* c, NativeWindow w, WindowRect* out) { return guarded(of(c), [&] { return of(c)->rectOf(w, out); }, false); },
    [](void* c, uint32_t ms) { guarded(of(c), [&] { return of(c)->pause(ms), 0; }, 0); },
};

namespace {

// The desktops alive, oldest first, and the table the process had before any of them.
std::vector<VirtualDesktop*> alive;
DesktopBinding before;

}  // namespace

VirtualDesktop::VirtualDesktop(Trace* trace) : trace_(trace) {
    // Only the first desktop saves the process's table; saving it for a later one would capture
    // another desktop's context and restore that at the end.
    if (alive.empty()) before = *pellumor::platform::pellumor_desktop_binding();
    alive.push_back(this);
    install();
}

VirtualDesktop::~VirtualDesktop() {
    // Desktops may end in any order. With A, B and C alive, ending B simply installs C again, and
    // ending C hands over to the newest one left.
    alive.erase(std::find(alive.begin(), alive.end(), this));
    if (alive.empty())
        pellumor::platform::pellumor_desktop_install(&before);
    else
        alive.back()->install();
}

void VirtualDesktop::install() {
    DesktopBinding mine = kBinding;
    mine.context = this;
    pellumor::platform::pellumor_desktop_install(&mine);
}

// Handles run 0x00010010, 0x00010014 and so on. Keeping the step at 4 is what makes
// unknownWindow(), which adds 2, miss every handle given out.
NativeWindow VirtualDesktop::createWindow(const WindowRect& outer) {
    const NativeWindow window = nextWindow_;
    nextWindow_ += 4;
    windows_[window] = outer;
    return window;
}

// Looks the handle up instead of indexing the map, which would bring an unknown or closed window
// into being.
void VirtualDesktop::moveWindow(NativeWindow window, const WindowRect& outer) {
    auto found = windows_.find(window);
    if (found != windows_.end()) found->second = outer;
}

void VirtualDesktop::closeWindow(NativeWindow window) { windows_.erase(window); }

void VirtualDesktop::record(const char* op, const std::string& detail) {
    if (trace_ != nullptr) trace_->record(op, detail);
}

void VirtualDesktop::begin(const char* op, const std::string& detail) {
    if (trace_ != nullptr) trace_->begin(op, detail, this);
}

void VirtualDesktop::closeEntry(std::string value) {
    if (trace_ == nullptr) return;
    const std::string finding = trace_->answerWithoutCode(this, std::move(value));
    if (!finding.empty()) reportProblem(finding + " (the virtual desktop)");
}

namespace {

// What a real display could show: the record is of its own size, and the size asked for is
// a screen one could have.
bool displayable(const DisplayMode& record, const ScreenMode& result) {
    // The lower bounds matter beyond the answer: moveCursor() clamps to width - 1 and height - 1,
    // which must not fall below 0.
    return record.size == sizeof(DisplayMode) && result.width >= 1 && result.width <= kLargestScreen &&
           result.height >= 1 && result.height <= kLargestScreen && result.bitsPerPixel >= 1 &&
           result.bitsPerPixel <= 32;
}

}  // namespace

// Works out the resulting mode first and applies it only if the answer is kDisplayChanged; a
// refused request is still kept for tests.
int32_t VirtualDesktop::changeDisplay(const DisplayMode* modeOrNull, uint32_t flags) {
    using namespace pellumor::platform;
    DisplayRequest request{};
    request.hasRecord = modeOrNull != nullptr;
    if (modeOrNull != nullptr) std::memcpy(&request.record, modeOrNull, sizeof(DisplayMode));
    request.flags = flags;
    begin("Desktop.ChangeDisplaySettingsA",
           (modeOrNull ? std::to_string(modeOrNull->width) + "x" + std::to_string(modeOrNull->height) + "x" +
                             std::to_string(modeOrNull->bitsPerPixel)
                       : std::string("null")) +
               " " + std::to_string(flags));

    // A null record returns to the stored mode. Otherwise fields the record does not flag keep the
    // screen's present values: on 1024x768x32, a record flagging only width 800 and height 600
    // gives 800x600x32.
    ScreenMode result = stored_;
    if (modeOrNull != nullptr) {
        result = screen_;
        if (modeOrNull->fields & kModeFieldWidth) result.width = modeOrNull->width;
        if (modeOrNull->fields & kModeFieldHeight) result.height = modeOrNull->height;
        if (modeOrNull->fields & kModeFieldBitsPerPixel) result.bitsPerPixel = modeOrNull->bitsPerPixel;
    }
    request.answer = displayAnswer_;
    // Only a request that would succeed is checked, so a failure chosen through
    // answerDisplayChanges() is passed on unchanged.
    if (request.answer == kDisplayChanged && modeOrNull != nullptr && !displayable(*modeOrNull, result))
        request.answer = kDisplayBadMode;
    displayRequests_.push_back(request);
    if (request.answer != kDisplayChanged) return answer(request.answer);

    screen_ = result;
    // Without the temporary flag a change becomes the stored mode too.
    if (modeOrNull != nullptr && (flags & kChangeFullscreen) == 0) stored_ = screen_;
    return answer(kDisplayChanged);
}

// Keeps the position as asked and clamps only where the cursor stands: on a 1024 wide screen, x =
// 2000 is kept as 2000 but leaves cursorX_ at 1023. The 64-bit bounds let a signed position be
// compared with an unsigned size.
bool VirtualDesktop::moveCursor(int32_t x, int32_t y) {
    begin("Desktop.SetCursorPos", std::to_string(x) + " " + std::to_string(y));
    cursorRequests_.push_back({x, y});
    // As on a real screen, the cursor stops at its edges.
    cursorX_ = static_cast<int32_t>(std::clamp<int64_t>(x, 0, int64_t{screen_.width} - 1));
    cursorY_ = static_cast<int32_t>(std::clamp<int64_t>(y, 0, int64_t{screen_.height} - 1));
    return answer(true);
}

void VirtualDesktop::mouse(uint32_t flags, uint32_t dx, uint32_t dy, uint32_t data, uintptr_t extraInfo) {
    record("Desktop.mouse_event", std::to_string(flags));
    // dx and dy are kept but do not move the cursor. The listener gets a reference into this
    // vector, which a later event may invalidate, so it must copy what it wants to keep.
    mouseEvents_.push_back({flags, dx, dy, data, extraInfo, clock_, cursorX_, cursorY_});
    if (mouseListener_) mouseListener_(mouseEvents_.back());
}

bool VirtualDesktop::windowRectOf(NativeWindow window, WindowRect* out) const {
    auto found = windows_.find(window);
    if (found == windows_.end()) return false;
    *out = found->second;
    return true;
}

// A false answer leaves out untouched.
bool VirtualDesktop::rectOf(NativeWindow window, WindowRect* out) {
    begin("Desktop.GetWindowRect", std::to_string(window));
    auto found = windows_.find(window);
    if (found == windows_.end()) return answer(false);
    *out = found->second;
    return answer(true);
}

void VirtualDesktop::pause(uint32_t milliseconds) {
    record("Desktop.Sleep", std::to_string(milliseconds));
    pauses_.push_back(milliseconds);
    // From the starting clock of 1000, a pause of 50 makes the next mouse event carry time 1050.
    clock_ += milliseconds;
}

}  // namespace refhost

#endif
