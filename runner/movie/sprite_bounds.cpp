/*
 * Finds the box a sprite takes on the stage and the sprite that lies under a point. spriteAt goes
 * through the channels and asks spriteBox about the visible ones; spriteBox gets the member from
 * spriteMember and, for a bitmap, its size from pngSize, which reads the image's header without
 * decoding it. No result is kept between calls, so each answer follows the score and the value
 * store as they stand.
 */
#include "runner/movie/sprite_bounds.h"

#include <cctype>
#include <cstring>
#include <string>

#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/world.h"

namespace runner {
namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, the header chunk's length and type, then its width and height.
constexpr size_t kWidthAt = 16;
// Width and height take four bytes each, so 16 + 4 + 4 = 24 bytes are all that pngSize needs.
constexpr size_t kHeaderEnd = 24;
// PNG sizes run to 2^31 - 1; a sprite's box keeps far below that.
constexpr uint32_t kLargestSide = 1u << 20;

// Each byte is widened before its shift, so a first byte of 0x80 or more stays unsigned; 00 00 02
// 80 gives 640.
uint32_t bigEndian(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

}  // namespace

bool isBitmap(const refhost::Member& member) {
    std::string type = member.typeName();
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "bitmap";
}

bool pngSize(const std::vector<uint8_t>* bytes, int32_t* width, int32_t* height) {
    // The length is tested before the comparisons, as the code below reads up to byte 23.
    if (bytes == nullptr || bytes->size() < kHeaderEnd ||
        std::memcmp(bytes->data(), kPngSignature, sizeof kPngSignature) != 0 ||
        std::memcmp(bytes->data() + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t w = bigEndian(bytes->data() + kWidthAt), h = bigEndian(bytes->data() + kWidthAt + 4);
    // The upper limit also makes both sizes fit int32_t. On false the outputs are left untouched.
    if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) return false;
    *width = static_cast<int32_t>(w);
    *height = static_cast<int32_t>(h);
    return true;
}

refhost::Member* spriteMember(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
                              int32_t channel) {
    const refhost::ValueEntry* e = world.store().find(score.spriteValue(frame, channel, "member"));
    if (e == nullptr || e->type != refhost::ValueType::MemberRef) return nullptr;
    // The index comes from a score value, so its range is checked before it reaches movie.cast.
    if (e->ref.castIndex < 1 || e->ref.castIndex > movie.castCount()) return nullptr;
    refhost::Member* m = movie.cast(e->ref.castIndex).member(e->ref.memberIndex);
    return m != nullptr && !m->removed() ? m : nullptr;
}

bool spriteBox(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame, int32_t channel,
               SpriteBox* out) {
    refhost::Member* member = spriteMember(world, movie, score, frame, channel);
    if (member == nullptr) return false;
    const refhost::ValueEntry* loc = world.store().find(score.spriteValue(frame, channel, "loc"));
    if (loc == nullptr || loc->type != refhost::ValueType::Point) return false;
    int32_t w = kBoxWidth, h = kBoxHeight;
    // Anything but a bitmap with a readable PNG header takes the fixed 48 by 32 box.
    if (!isBitmap(*member) || !pngSize(member->composite(), &w, &h)) w = kBoxWidth, h = kBoxHeight;
    // Centred on the loc, as a bitmap's registration point is by default.
    *out = SpriteBox{int64_t{loc->point.x} - w / 2, int64_t{loc->point.y} - h / 2, w, h};
    return true;
}

int32_t spriteAt(refhost::World& world, refhost::Movie& movie, int32_t frame, int32_t x, int32_t y) {
    refhost::Score& score = movie.score;
    if (frame < 1 || frame > score.frameCount()) return 0;
    // Goes from the highest channel down, so the first hit is the topmost. A hidden channel is
    // passed over and the sprite beneath it can be hit.
    for (int32_t channel = score.channelCount(); channel >= 1; --channel) {
        SpriteBox box{};
        if (score.channelVisible(channel) && spriteBox(world, movie, score, frame, channel, &box) && box.contains(x, y))
            return channel;
    }
    return 0;
}

}  // namespace runner
