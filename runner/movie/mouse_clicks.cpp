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

bool stagePoint(refhost::World& world, refhost::Movie& movie, int32_t screenX, int32_t screenY, int32_t* x,
                int32_t* y) {
    const pellumor::WindowInfo& stage = movie.stageWindow().info;
    pellumor::platform::WindowRect rect{};
    if (stage.kind != refhost::StageWindow::kNativeKind || !world.desktop().windowRectOf(stage.nativeWindow, &rect)) return false;
    *x = screenX - rect.left;
    *y = screenY - rect.top;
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

void MouseClicks::deliver(Interpreter& in, refhost::Movie& movie, const std::function<bool(int32_t)>& hasBehaviours,
                          Position at) {
    std::vector<Noted> events;
    events.swap(events_);
    for (const Noted& e : events) {
        for (const ButtonEvent& button : kButtonEvents) {
            if ((e.flags & button.flag) == 0) continue;
            int32_t x = 0, y = 0;
            const int32_t channel =
                stagePoint(world_, movie, e.x, e.y, &x, &y) ? spriteAt(world_, movie, movie.playhead(), x, y) : 0;
            if (channel != 0 && hasBehaviours(channel) && in.spriteTakes(channel, button.event))
                in.sendSprite(channel, button.event, {}, at);
            if (in.hasHandler(button.event)) in.callHandler(button.event, {}, at);
        }
    }
}

}  // namespace runner

#else

namespace runner {

bool stagePoint(refhost::World&, refhost::Movie&, int32_t, int32_t, int32_t*, int32_t*) { return false; }
MouseClicks::MouseClicks(refhost::World& world) : world_(world) {}
MouseClicks::~MouseClicks() = default;
void MouseClicks::deliver(Interpreter&, refhost::Movie&, const std::function<bool(int32_t)>&, Position) {}

}  // namespace runner

#endif
