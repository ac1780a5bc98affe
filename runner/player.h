// Playing the score (--play): the playhead runs frame by frame from `the frame`, each frame
// one step of its own (no clock), with the host's events in the host's order.
#pragma once

#include <cstdint>

#include "runner/language/interpreter.h"
#include "runner/xtra_host.h"

namespace runner {

struct PlayOptions {
    // Frames to play; 0: to the end of the score (or a halt). With a count, the playhead
    // goes from the last frame back to the first, as a player loops the movie.
    int64_t frames = 0;
    // More frames than this is an error, as more steps than --max-steps is.
    int64_t maxFrames = 100000;
};

// Plays the active movie's score: prepareMovie, beginSprite, prepareFrame, startMovie,
// enterFrame, exitFrame; then prepareFrame, enterFrame, exitFrame a frame, endSprite and
// beginSprite as spans end and begin; stopMovie and the last endSprites at the end. Frame
// events go to each sprite's behaviours in channel order, then to the movie scripts; a halt
// ends the play (stopMovie still comes). Throws ScriptError.
void play(Interpreter& in, XtraHost& host, const PlayOptions& options);

}  // namespace runner
