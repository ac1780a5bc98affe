// Mouse events the library makes on the virtual desktop (SimulateClick where setCursorPos put
// the cursor) reach the movie as the host's mouse events: to the topmost sprite under the
// cursor, its behaviours first, then the movie scripts' handler, as frame events go. The
// desktop only notes them while the library's call runs; they are delivered once it has
// returned, before the script's next statement, so the script can check what a click did.
// On Windows the desktop is the system's own and nothing is delivered.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runner/language/interpreter.h"

namespace refhost {
class Movie;
class World;
struct MouseEvent;
}  // namespace refhost

namespace runner {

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
    // its playhead's frame; a handler's error passes out (the rest are dropped).
    // hasBehaviours: whether the channel's sprite there has behaviours.
    void deliver(Interpreter& in, refhost::Movie& movie, const std::function<bool(int32_t)>& hasBehaviours,
                 Position at);
    bool pending() const { return !events_.empty(); }

private:
    refhost::World& world_;
    struct Noted {
        uint32_t flags;
        int32_t x;
        int32_t y;
    };
    std::vector<Noted> events_;
};

}  // namespace runner
