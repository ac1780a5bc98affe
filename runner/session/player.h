// Playing the score (--play): the playhead runs frame by frame from `the frame`, each frame
// one step of its own (no clock), with the host's events in the host's order.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "runner/language/interpreter.h"
#include "runner/movie/movie_loader.h"
#include "runner/session/xtra_host.h"

namespace runner {

struct PlayOptions {
    // Frames to play; 0: to the end of the score (or a halt). With a count, the playhead
    // goes from the last frame back to the first, as a player loops the movie.
    int64_t frames = 0;
    // More frames than this ends the play with FramesBound, as more steps than --max-steps
    // end a script.
    int64_t maxFrames = 100000;
    // Told of each picture of the stage (the count of pictures so far, the frame the playhead
    // is on): a frame's, once its prepareFrame has run, as the host draws the stage then, and
    // each updateStage's. Where --stage DIR/ draws it. An answer other than empty ends the
    // play with that error.
    std::function<std::string(int64_t picture, int32_t frame)> afterFrame;
};

// A movie that plays on past --max-frames: the run ends there, with no place in a script.
struct FramesBound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plays the active movie's score (movie: its spans' and frames' behaviours):
//   prepareMovie; on the first frame beginSprite (the frame script's, then the sprites'),
//   stepFrame to the actorList, prepareFrame, startMovie, enterFrame, the mouse's events,
//   exitFrame, endSprite of the spans the playhead leaves; then each frame alike without
//   startMovie; at the end endSprite of every sprite still there, then stopMovie.
// Frame events go to each sprite's behaviours in channel order, then to the frame script,
// then to the movie scripts where the frame script has no handler or passes; a halt ends the
// play (the endSprites and stopMovie still come). Throws ScriptError and FramesBound.
void play(Interpreter& in, XtraHost& host, const LoadedMovie& movie, const PlayOptions& options);
// Without --play: the spans of the playhead's frame begin (their behaviours made, beginSprite
// sent, the frame script's first) before the script runs, and stay while it runs.
void beginSprites(Interpreter& in, XtraHost& host, const LoadedMovie& movie);

}  // namespace runner
