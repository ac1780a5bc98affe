// A score's frame as the stage shows it, added to a display list: what the stage, the
// filmstrip's cells and every platform draw alike.
#pragma once

#include <cstdint>

#include "runner/pictures/display_list.h"

namespace refhost {
class Member;
class Movie;
class Score;
class World;
}  // namespace refhost

namespace runner {
class StageSprites;
}

namespace runner::pictures {

// The extent of sprites, grown one box at a time.
struct Bounds {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
    void add(int32_t l, int32_t t, int32_t r, int32_t b);
};

// Each visible sprite of score's frame in channel order, centred on its loc (the frame past
// the last shows the last), its stage point (0, 0) at (dx, dy) of the picture, within clip:
// a bitmap member's PNG image as that image, every other member as a box of its sprite's
// forecolor with its name. Members are found in movie's casts. With stage, the sprites are
// the stage's (what scripts set over the score, at the playhead's frame of movie's own score).
void addFrame(DisplayList& list, refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
              int32_t dx, int32_t dy, const Area& clip, StageSprites* stage = nullptr);
// The sprites' extent in that frame, in stage points, added to bounds.
void addFrameBounds(Bounds& bounds, refhost::World& world, refhost::Movie& movie, refhost::Score& score,
                    int32_t frame);

// The member of score's channel in frame, found in movie's casts; null where there is none.
refhost::Member* memberAt(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
                          int32_t channel);
// The movie's stageColor (a palette index) as 0xRRGGBB.
int32_t stageColorOf(refhost::World& world, refhost::Movie& movie);

}  // namespace runner::pictures
