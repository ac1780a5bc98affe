#include "runner/pictures/frame_items.h"

#include <algorithm>

#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/world.h"
#include "runner/library/palette.h"
#include "runner/movie/sprite_bounds.h"

namespace runner::pictures {
namespace {

int32_t integerOf(refhost::World& world, const pellumor::ScriptValue& v, int32_t otherwise) {
    const refhost::ValueEntry* e = world.store().find(v);
    return e != nullptr && e->type == refhost::ValueType::Integer ? e->integer : otherwise;
}

// Visits each visible sprite of the frame that has a box, in channel order.
// With stage, the sprites are the stage's: what scripts set over the score.
template <class Visit>
void eachSprite(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame, StageSprites* stage,
                Visit visit) {
    frame = std::min(frame, score.frameCount());
    for (int32_t channel = 1; frame >= 1 && channel <= score.channelCount(); ++channel) {
        if (!shownVisible(movie, score, channel, stage)) continue;
        SpriteBox box{};
        if (!spriteBox(world, movie, score, frame, channel, &box, stage)) continue;
        visit(frame, channel, box, *spriteMember(world, movie, score, frame, channel, stage));
    }
}

void addBox(DisplayList& list, const refhost::Member& member, const Area& box, int32_t rgb, const Area& clip) {
    list.fill(box, rgb, clip);
    if (!member.memberName().empty())
        list.label(member.memberName(), box.left + 2, box.top + box.height / 2 + 4, rgb, box.within(clip));
}

}  // namespace

void Bounds::add(int32_t l, int32_t t, int32_t r, int32_t b) {
    if (empty) {
        left = l, top = t, right = r, bottom = b;
        empty = false;
        return;
    }
    left = std::min(left, l), top = std::min(top, t), right = std::max(right, r), bottom = std::max(bottom, b);
}

void addFrame(DisplayList& list, refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
              int32_t dx, int32_t dy, const Area& clip, StageSprites* stage) {
    eachSprite(world, movie, score, frame, stage,
               [&](int32_t shown, int32_t channel, const SpriteBox& box, refhost::Member& member) {
                   const Area area{box.left + dx, box.top + dy, box.width, box.height};
                   const int32_t rgb = spriteRgb(world, movie, score, shown, channel, true, stage);
                   if (!isBitmap(member) || member.composite() == nullptr) return addBox(list, member, area, rgb, clip);
                   // An image the back end cannot decode is drawn as the box.
                   const size_t mark = list.size();
                   addBox(list, member, area, rgb, clip);
                   list.image(member.composite(), area, clip, list.takeFrom(mark));
               });
}

void addFrameBounds(Bounds& bounds, refhost::World& world, refhost::Movie& movie, refhost::Score& score,
                    int32_t frame) {
    eachSprite(world, movie, score, frame, nullptr, [&](int32_t, int32_t, const SpriteBox& box, refhost::Member&) {
        bounds.add(box.left, box.top, box.left + box.width, box.top + box.height);
    });
}

refhost::Member* memberAt(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
                          int32_t channel) {
    return spriteMember(world, movie, score, frame, channel);
}

int32_t stageColorOf(refhost::World& world, refhost::Movie& movie) {
    return paletteRgb(integerOf(world, movie.properties().value(world.symbol("stageColor")), 0));
}

}  // namespace runner::pictures
