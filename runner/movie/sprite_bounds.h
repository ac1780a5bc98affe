// Where a sprite stands on the stage: the box its member takes, centred on its loc. The
// pictures draw sprites in these boxes and the mouse finds sprites by them, so both agree.
#pragma once

#include <cstdint>
#include <vector>

namespace refhost {
class Member;
class Movie;
class Score;
class World;
}  // namespace refhost

namespace runner {

// A member with no picture of its own (no PNG image) takes a box of this size.
constexpr int32_t kBoxWidth = 48;
constexpr int32_t kBoxHeight = 32;

// In 64 bits: a loc may be any 32-bit point, and a box centred on it reaches past them.
struct SpriteBox {
    int64_t left;
    int64_t top;
    int64_t width;
    int64_t height;
    int64_t right() const { return left + width; }
    int64_t bottom() const { return top + height; }
    bool contains(int64_t x, int64_t y) const { return x >= left && y >= top && x < right() && y < bottom(); }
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

// The member a sprite shows, or null (an empty channel, a removed member).
refhost::Member* spriteMember(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
                              int32_t channel);

// The box of the sprite in channel at frame, in stage pixels; false when the channel shows
// no member there or its sprite has no loc. A bitmap member whose media is a PNG image takes
// the image's size; every other member a kBoxWidth by kBoxHeight box.
bool spriteBox(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame, int32_t channel,
               SpriteBox* out);

// The topmost visible sprite at a stage point (the highest channel), 0 when none is there.
int32_t spriteAt(refhost::World& world, refhost::Movie& movie, int32_t frame, int32_t x, int32_t y);

}  // namespace runner
