// The stage as a picture: what the reference host's movie shows at a frame, written as PNG.
#pragma once

#include <cstdint>
#include <string>

#include "runner/movie/sprite_bounds.h"  // the boxes sprites take
#include "runner/pictures/display_list.h"

namespace refhost {
class Movie;
class World;
}  // namespace refhost

namespace runner::pictures {

// The reference host's stage is this size (its stage window's).
constexpr int32_t kStageWidth = runner::kStageWidth;
constexpr int32_t kStageHeight = runner::kStageHeight;

// Draws movie's stage at frame (its score's frame; past the last, the last) to path: the
// stage's colour, then each visible sprite in channel order. False with the reason when the
// picture cannot be written. With stage, the sprites are the stage's (what scripts set on
// them, at the playhead's frame).
DisplayList stageList(refhost::World& world, refhost::Movie& movie, int32_t frame, StageSprites* stage = nullptr);
bool writeStage(refhost::World& world, refhost::Movie& movie, int32_t frame, const std::string& path,
                std::string* error, StageSprites* stage = nullptr);

}  // namespace runner::pictures
