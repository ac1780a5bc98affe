#include "runner/movie/sprite_bounds.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/world.h"
#include "runner/library/palette.h"
#include "runner/movie/stage_sprites.h"

namespace runner {
namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, the header chunk's length and type, then its width and height.
constexpr size_t kWidthAt = 16;
constexpr size_t kHeaderEnd = 24;
// PNG sizes run to 2^31 - 1; a sprite's box keeps far below that.
constexpr uint32_t kLargestSide = 1u << 20;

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
    if (bytes == nullptr || bytes->size() < kHeaderEnd ||
        std::memcmp(bytes->data(), kPngSignature, sizeof kPngSignature) != 0 ||
        std::memcmp(bytes->data() + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t w = bigEndian(bytes->data() + kWidthAt), h = bigEndian(bytes->data() + kWidthAt + 4);
    if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) return false;
    *width = static_cast<int32_t>(w);
    *height = static_cast<int32_t>(h);
    return true;
}

void memberSize(refhost::World& world, const refhost::Member& member, int32_t* width, int32_t* height) {
    if (isBitmap(member) && pngSize(member.composite(), width, height)) return;
    const refhost::ValueEntry* rect = world.store().find(member.properties().value("rect"));
    if (rect != nullptr && rect->type == refhost::ValueType::Rect) {
        *width = rect->rect.right - rect->rect.left;
        *height = rect->rect.bottom - rect->rect.top;
        return;
    }
    *width = kBoxWidth, *height = kBoxHeight;
}

pellumor::ScriptValue shownValue(refhost::Movie& movie, refhost::Score& score, int32_t frame, int32_t channel,
                                 const char* property, StageSprites* stage) {
    if (stage != nullptr && &score == &movie.score) return stage->value(movie, frame, channel, property);
    return score.spriteValue(frame, channel, property);
}

bool shownVisible(refhost::Movie& movie, refhost::Score& score, int32_t channel, StageSprites* stage) {
    if (stage != nullptr && &score == &movie.score) return stage->visible(movie, channel);
    return score.channelVisible(channel);
}

int32_t spriteRgb(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame, int32_t channel,
                  bool fore, StageSprites* stage) {
    const refhost::ValueEntry* rgb = world.store().find(shownValue(movie, score, frame, channel, fore ? "color" : "bgcolor", stage));
    if (rgb != nullptr && rgb->type == refhost::ValueType::Integer) return rgb->integer;
    const refhost::ValueEntry* index =
        world.store().find(shownValue(movie, score, frame, channel, fore ? "forecolor" : "backcolor", stage));
    return paletteRgb(index != nullptr && index->type == refhost::ValueType::Integer ? index->integer : fore ? 255 : 0);
}

refhost::Member* spriteMember(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
                              int32_t channel, StageSprites* stage) {
    const refhost::ValueEntry* e = world.store().find(shownValue(movie, score, frame, channel, "member", stage));
    if (e == nullptr || e->type != refhost::ValueType::MemberRef) return nullptr;
    if (e->ref.castIndex < 1 || e->ref.castIndex > movie.castCount()) return nullptr;
    refhost::Member* m = movie.cast(e->ref.castIndex).member(e->ref.memberIndex);
    return m != nullptr && !m->removed() ? m : nullptr;
}

bool spriteBox(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame, int32_t channel,
               SpriteBox* out, StageSprites* stage) {
    refhost::Member* member = spriteMember(world, movie, score, frame, channel, stage);
    if (member == nullptr) return false;
    const refhost::ValueEntry* loc = world.store().find(shownValue(movie, score, frame, channel, "loc", stage));
    if (loc == nullptr || loc->type != refhost::ValueType::Point) return false;
    int32_t w = kBoxWidth, h = kBoxHeight;
    memberSize(world, *member, &w, &h);
    // A width or height a script set stretches the member to it.
    for (auto [property, side] : {std::pair{"width", &w}, std::pair{"height", &h}}) {
        const refhost::ValueEntry* set = world.store().find(shownValue(movie, score, frame, channel, property, stage));
        if (set != nullptr && set->type == refhost::ValueType::Integer) *side = set->integer;
    }
    // Centred on the loc, as a bitmap's registration point is by default; a box past the
    // 32-bit coordinates (a loc at their edge) is moved back inside them.
    w = std::clamp(w, 0, kLargestSprite), h = std::clamp(h, 0, kLargestSprite);
    auto side = [](int32_t centre, int32_t size) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{centre} - size / 2, INT32_MIN, int64_t{INT32_MAX} - size));
    };
    *out = SpriteBox{side(loc->point.x, w), side(loc->point.y, h), w, h};
    return true;
}

int32_t spriteAt(refhost::World& world, refhost::Movie& movie, int32_t frame, int32_t x, int32_t y, StageSprites* stage) {
    refhost::Score& score = movie.score;
    if (frame < 1 || frame > score.frameCount()) return 0;
    for (int32_t channel = score.channelCount(); channel >= 1; --channel) {
        SpriteBox box{};
        if (shownVisible(movie, score, channel, stage) && spriteBox(world, movie, score, frame, channel, &box, stage) &&
            box.contains(x, y))
            return channel;
    }
    return 0;
}

}  // namespace runner
