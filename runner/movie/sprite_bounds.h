// Where a sprite stands on the stage: the box its member takes, centred on its loc. The
// pictures draw sprites in these boxes and the mouse finds sprites by them, so both agree.
#pragma once

#include <cstdint>
#include <vector>

#include "host/abi.h"

namespace refhost {
class Member;
class Movie;
class Score;
class World;
}  // namespace refhost

namespace runner {

class StageSprites;

// A member with no picture of its own (no PNG image) takes a box of this size.
constexpr int32_t kBoxWidth = 48;
constexpr int32_t kBoxHeight = 32;
// A sprite's width and height at most (what a script may stretch it to).
constexpr int32_t kLargestSprite = 1 << 20;
// The reference host's stage, in pixels.
constexpr int32_t kStageWidth = 640;
constexpr int32_t kStageHeight = 480;

// In 64 bits: a loc may be any 32-bit point, and a box centred on it reaches past them.
struct SpriteBox {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    bool contains(int32_t x, int32_t y) const {
        return x >= left && y >= top && int64_t{x} < int64_t{left} + width && int64_t{y} < int64_t{top} + height;
    }
};

// The most pixels a picture may have, one the pictures decode or one they write (64 MiB at
// four bytes a pixel): a larger one is refused before it is decoded or made.
constexpr int64_t kLargestPicturePixels = int64_t{1} << 24;
// The most pixels a side of a written picture may have.
constexpr int64_t kLargestPictureSide = 32767;

// Whether a member is a bitmap (of any spelling of the type's name).
bool isBitmap(const refhost::Member& member);

// The size a PNG image states in its header; false when the bytes are no PNG image.
bool pngSize(const std::vector<uint8_t>* bytes, int32_t* width, int32_t* height);

// The size a member takes on the stage: a bitmap's PNG image's, else the size its description
// gave it, else kBoxWidth by kBoxHeight.
void memberSize(refhost::World& world, const refhost::Member& member, int32_t* width, int32_t* height);

// A sprite's property at frame: the stage's (what a script set over the score's, stage_sprites.h)
// where stage is given and score is movie's own, else the score's.
pellumor::ScriptValue shownValue(refhost::Movie& movie, refhost::Score& score, int32_t frame, int32_t channel,
                                 const char* property, StageSprites* stage);
bool shownVisible(refhost::Movie& movie, refhost::Score& score, int32_t channel, StageSprites* stage);

// 0xRRGGBB of a sprite's colour (fore) or background colour: an rgb colour a script set,
// else the default palette's colour of its foreColor or backColor.
int32_t spriteRgb(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame, int32_t channel,
                  bool fore, StageSprites* stage = nullptr);

// The member a sprite shows, or null (an empty channel, a removed member).
refhost::Member* spriteMember(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
                              int32_t channel, StageSprites* stage = nullptr);

// The box of the sprite in channel at frame, in stage pixels; false when the channel shows
// no member there or its sprite has no loc. Its member's size (memberSize), or the width and
// height a script set on the sprite (the member stretched to them).
bool spriteBox(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame, int32_t channel,
               SpriteBox* out, StageSprites* stage = nullptr);

// The topmost visible sprite at a stage point (the highest channel), 0 when none is there.
int32_t spriteAt(refhost::World& world, refhost::Movie& movie, int32_t frame, int32_t x, int32_t y,
                 StageSprites* stage = nullptr);

}  // namespace runner
