// A filmloop's frames side by side, each drawn as a small stage under its frame number.
#pragma once

#include <cstdint>
#include <string>

#include "runner/pictures/display_list.h"

namespace refhost {
class Movie;
class World;
}  // namespace refhost

namespace runner::pictures {

// Around each frame's sprites, the frame's cell leaves this much of the stage's colour.
constexpr int32_t kCellMargin = 8;
// The strip above the cells that holds the frame numbers, and the gap between cells.
constexpr int32_t kNumberStrip = 16;
constexpr int32_t kCellGap = 4;

// Draws the filmloop member named member (the first of that name in movie's casts, without
// regard to case) to path: every cell one size, the extent of the sprites of all its frames
// with the margin around it. False with the reason: no such filmloop, one without frames, a
// picture that cannot be written.
bool filmstripList(refhost::World& world, refhost::Movie& movie, const std::string& member, DisplayList* out,
                   std::string* error);
bool writeFilmstrip(refhost::World& world, refhost::Movie& movie, const std::string& member, const std::string& path,
                    std::string* error);

}  // namespace runner::pictures
