// The frame of one script call: the active movie and its score, held for that call alone.
#pragma once

#include "script/script_instance.h"
#include "script/slot.h"

namespace pellumor {

// Keeps the movie and score of one call for that call: a handler that calls the object
// again runs in a frame of its own, and each frame releases exactly what it obtained.
// The other per-call slots are not saved, so a method runs script (a handler, a sprite
// message, "do" or "put") only while it holds none of them.
class CallFrame {
public:
    explicit CallFrame(ScriptInstance& self) : self_(self), outerMovie_(self.movie), outerScore_(self.score) {
        self.movie = nullptr;
        self.score = nullptr;
    }
    // Inline on every path, the unwinding one included, so that the frame stays in registers.
    [[gnu::always_inline]] ~CallFrame() {
        releaseSlot(self_.movie);
        releaseSlot(self_.score);
        self_.movie = outerMovie_;
        self_.score = outerScore_;
    }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

private:
    ScriptInstance& self_;
    HostMovie* outerMovie_;
    HostScore* outerScore_;
};

// Runs body in a frame of its own once the active movie and its score are in their slots,
// and releases both when it ends. A failed fetch is the call's answer and body does not run.
// Inline, so that each selector's entry holds its method's code in one function.
template <class Body>
inline Result inCallFrame(ScriptInstance& self, Body body) {
    CallFrame frame(self);
    if (Result r = fill(self.movie, [&](HostMovie** out) { return self.player->getActiveMovie(out); })) return r;
    if (Result r = fill(self.score, [&](HostScore** out) { return self.movie->getScore(out); })) return r;
    return body();
}

}  // namespace pellumor
