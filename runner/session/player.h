// Playing the score (--play): the playhead runs frame by frame from `the frame`, each frame
// one step of its own (no clock), with the host's events in the host's order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runner/language/interpreter.h"
#include "runner/session/xtra_host.h"

namespace runner {

struct PlayOptions {
    // Frames to play; 0: to the end of the score (or a halt). With a count, the playhead
    // goes from the last frame back to the first, as a player loops the movie.
    int64_t frames = 0;
    // More frames than this is an error, as more steps than --max-steps is.
    int64_t maxFrames = 100000;
    // Told of each frame played once its exitFrame has run (the count played so far, the
    // frame the playhead is on), before the playhead moves on: where --stage DIR/ draws it.
    // An answer other than empty ends the play with that error.
    std::function<std::string(int64_t played, int32_t frame)> afterFrame;
};

// Plays the active movie's score: prepareMovie, beginSprite, prepareFrame, startMovie,
// enterFrame, exitFrame; then prepareFrame, enterFrame, exitFrame a frame, endSprite and
// beginSprite as spans end and begin; stopMovie and the last endSprites at the end. Frame
// events go to each sprite's behaviours in channel order, then to the movie scripts; a halt
// ends the play (stopMovie still comes). Throws ScriptError.
void play(Interpreter& in, XtraHost& host, const PlayOptions& options);

}  // namespace runner
