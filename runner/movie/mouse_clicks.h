// Mouse events the library makes on the virtual desktop (SimulateClick where setCursorPos put
// the cursor) reach the movie as the host's mouse events: to the topmost sprite under the
// cursor, routed as a sprite's events are (its behaviours, its member's script, the frame
// script, the movie scripts; beside every sprite, the frame script and the movie scripts). The
// desktop only notes them while the library's call runs; they are delivered once it has
// returned, before the script's next statement, so the script can check what a click did.
// On Windows the desktop is the system's own and nothing is delivered.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runner/language/interpreter.h"
#include "runner/movie/stage_sprites.h"

namespace refhost {
class Movie;
class World;
struct MouseEvent;
}  // namespace refhost

namespace runner {

// The stage window's rectangle on the screen (left, top, right, bottom), as getStageRect
// answers it; false when the stage has no window on the desktop.
bool stageWindowRect(refhost::World& world, refhost::Movie& movie, int32_t rect[4]);

// A point on the screen on the stage of movie, as its stage window's rectangle (the one the
// library's getStageRect reads) places it; false when the stage has no window on the desktop.
bool stagePoint(refhost::World& world, refhost::Movie& movie, int32_t screenX, int32_t screenY, int32_t* x,
                int32_t* y);

class MouseClicks {
public:
    explicit MouseClicks(refhost::World& world);
    ~MouseClicks();
    MouseClicks(const MouseClicks&) = delete;
    MouseClicks& operator=(const MouseClicks&) = delete;

    // Delivers the events noted since the last delivery, in the order they came, to movie at
    // its playhead's frame, whose sprites are the stage's; a handler's error passes out (the
    // rest are dropped).
    void deliver(Interpreter& in, refhost::Movie& movie, StageSprites& stage, Position at);
    bool pending() const { return !events_.empty(); }
    // The cursor on movie's stage; false where the stage has no window on the desktop.
    bool cursor(refhost::Movie& movie, int32_t* x, int32_t* y) const;
    // The topmost sprite under the cursor, 0 when none is.
    int32_t spriteUnderCursor(refhost::Movie& movie, StageSprites& stage) const;
    // The left button held (between a mouseDown and its mouseUp), the sprite and the stage
    // point of the last mouseDown (0 and (0, 0) before any).
    bool buttonDown() const { return buttonDown_; }
    int32_t clickOn() const { return clickOn_; }
    int32_t clickX() const { return clickX_; }
    int32_t clickY() const { return clickY_; }

private:
    refhost::World& world_;
    struct Noted {
        uint32_t flags;
        int32_t x;
        int32_t y;
    };
    std::vector<Noted> events_;
    bool buttonDown_ = false;
    int32_t clickOn_ = 0;
    int32_t clickX_ = 0;
    int32_t clickY_ = 0;
};

}  // namespace runner
