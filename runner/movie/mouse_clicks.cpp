#include "runner/movie/mouse_clicks.h"

#if !defined(_WIN32)

#include "platform/desktop.h"
#include "refhost/desktop/virtual_desktop.h"
#include "refhost/desktop/windows.h"
#include "refhost/movie/movie.h"
#include "refhost/world.h"
#include "runner/movie/sprite_bounds.h"

namespace runner {
namespace {

// The host's event for each button's move; other mouse events (moves, the wheel) are no click.
struct ButtonEvent {
    uint32_t flag;
    const char* event;
};
constexpr ButtonEvent kButtonEvents[] = {
    {pellumor::platform::kMouseLeftDown, "mousedown"},
    {pellumor::platform::kMouseLeftUp, "mouseup"},
    {pellumor::platform::kMouseRightDown, "rightmousedown"},
    {pellumor::platform::kMouseRightUp, "rightmouseup"},
};

}  // namespace

bool stageWindowRect(refhost::World& world, refhost::Movie& movie, int32_t out[4]) {
    const pellumor::WindowInfo& stage = movie.stageWindow().info;
    pellumor::platform::WindowRect rect{};
    if (stage.kind != refhost::StageWindow::kNativeKind || !world.desktop().windowRectOf(stage.nativeWindow, &rect)) return false;
    out[0] = rect.left, out[1] = rect.top, out[2] = rect.right, out[3] = rect.bottom;
    return true;
}

bool stagePoint(refhost::World& world, refhost::Movie& movie, int32_t screenX, int32_t screenY, int32_t* x,
                int32_t* y) {
    int32_t rect[4];
    if (!stageWindowRect(world, movie, rect)) return false;
    *x = screenX - rect[0];
    *y = screenY - rect[1];
    return true;
}

MouseClicks::MouseClicks(refhost::World& world) : world_(world) {
    world_.desktop().listenToMouse([this](const refhost::MouseEvent& e) {
        try {
            events_.push_back({e.flags, e.x, e.y});
        } catch (...) {
            // Out of memory inside the library's call: the click is lost, as the host's queue
            // would lose it.
        }
    });
}

MouseClicks::~MouseClicks() { world_.desktop().listenToMouse(nullptr); }

bool MouseClicks::cursor(refhost::Movie& movie, int32_t* x, int32_t* y) const {
    return stagePoint(world_, movie, world_.desktop().cursorX(), world_.desktop().cursorY(), x, y);
}

int32_t MouseClicks::spriteUnderCursor(refhost::Movie& movie, StageSprites& stage) const {
    int32_t x = 0, y = 0;
    return cursor(movie, &x, &y) ? spriteAt(world_, movie, movie.playhead(), x, y, &stage) : 0;
}

void MouseClicks::deliver(Interpreter& in, refhost::Movie& movie, StageSprites& stage, Position at) {
    std::vector<Noted> events;
    events.swap(events_);
    for (const Noted& e : events) {
        for (const ButtonEvent& button : kButtonEvents) {
            if ((e.flags & button.flag) == 0) continue;
            int32_t x = 0, y = 0;
            const bool onStage = stagePoint(world_, movie, e.x, e.y, &x, &y);
            const int32_t channel = onStage ? spriteAt(world_, movie, movie.playhead(), x, y, &stage) : 0;
            if (button.flag == pellumor::platform::kMouseLeftDown) {
                buttonDown_ = true;
                clickOn_ = channel;
                clickX_ = onStage ? x : 0;
                clickY_ = onStage ? y : 0;
            } else if (button.flag == pellumor::platform::kMouseLeftUp) {
                buttonDown_ = false;
            }
            // The primary event handler first (the mouseDownScript); then, unless it said
            // dontPassEvent, the sprite's places. Channel 0, beside every sprite: the frame
            // script, then the movie scripts.
            if (in.runPrimaryHandler(button.event, at)) in.sendSprite(channel, button.event, {}, at);
        }
    }
}

}  // namespace runner

#else

namespace runner {

// The runner leaves Windows' own desktop alone: the stage has no place on it here.
bool stageWindowRect(refhost::World&, refhost::Movie&, int32_t*) { return false; }
bool stagePoint(refhost::World&, refhost::Movie&, int32_t, int32_t, int32_t*, int32_t*) { return false; }
MouseClicks::MouseClicks(refhost::World& world) : world_(world) {}
MouseClicks::~MouseClicks() = default;
void MouseClicks::deliver(Interpreter&, refhost::Movie&, StageSprites&, Position) {}
bool MouseClicks::cursor(refhost::Movie&, int32_t*, int32_t*) const { return false; }
int32_t MouseClicks::spriteUnderCursor(refhost::Movie&, StageSprites&) const { return 0; }

}  // namespace runner

#endif
