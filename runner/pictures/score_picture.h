// The score as a grid: channels down, frames across, each cell with its member.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "runner/movie/sprite_spans.h"
#include "runner/pictures/display_list.h"

namespace refhost {
class Movie;
class World;
}  // namespace refhost

namespace runner::pictures {

constexpr int32_t kScoreCellWidth = 48;
constexpr int32_t kScoreCellHeight = 16;
// The channel numbers' column on the left; above the cells a row of labels, then one of
// frame numbers.
constexpr int32_t kChannelColumn = 32;
constexpr int32_t kScoreHeader = 2 * kScoreCellHeight;
// Wider pictures than this many frames would pass cairo's bound on a picture's size.
constexpr int32_t kScoreFramesDrawn = 600;
// The playhead's frame: its number's cell in this colour, and its column outlined in it.
constexpr int32_t kPlayheadColor = 0xE03030;
constexpr int32_t kFilledCellColor = 0xB8D4F0;
constexpr int32_t kEmptyCellColor = 0xFFFFFF;
// A span's first and last frame edged in this colour, two pixels wide.
constexpr int32_t kSpanEdgeColor = 0x4A78B0;
// The frame script channel's bars.
constexpr int32_t kScriptCellColor = 0xF0DCA0;

// What the score picture shows beside the score: the sprites' spans (the described ones;
// elsewhere the runs of frames a channel holds something in) and the frame scripts by frame.
struct ScoreExtras {
    const SpriteSpans* spans = nullptr;
    std::map<int32_t, std::string> frameScripts;
};

// Draws movie's score to path: the frame script channel ("S", where any frame has a script)
// with each script's name, a row for each channel that holds a member in any frame (in
// channel order, numbered), a column for each frame (the first kScoreFramesDrawn); each span
// one bar across its frames, edged at its ends, with its member's name at its start (else
// its number, "cast:number" beyond the first cast); labels above their frames, the
// playhead's frame marked. False with the reason when the picture cannot be written.
DisplayList scoreList(refhost::World& world, refhost::Movie& movie, const ScoreExtras& extras = {});
bool writeScore(refhost::World& world, refhost::Movie& movie, const std::string& path, std::string* error,
                const ScoreExtras& extras = {});

}  // namespace runner::pictures
