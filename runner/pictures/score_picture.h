// The score as a grid: channels down, frames across, each cell with its member.
#pragma once

#include <cstdint>
#include <string>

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

// Draws movie's score to path: a row for each channel that holds a member in any frame (in
// channel order, numbered), a column for each frame (the first kScoreFramesDrawn), each cell
// that holds a member filled, with its name (else its number, "cast:number" beyond the first
// cast), labels above their frames, the playhead's frame marked. False with the reason when
// the picture cannot be written.
DisplayList scoreList(refhost::World& world, refhost::Movie& movie);
bool writeScore(refhost::World& world, refhost::Movie& movie, const std::string& path, std::string* error);

}  // namespace runner::pictures
