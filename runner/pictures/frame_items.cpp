#include "runner/pictures/frame_items.h"

#include <algorithm>
#include <cctype>
#include <string>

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

// What a sprite's ink and blend make of its member's pixels.
struct Look {
    Ink ink = Ink::Copy;
    int32_t alpha = 255;
    int32_t rgb = 0;    // the sprite's colour
    int32_t back = 0;   // its background colour
    // Whether white is left out (matte, background transparent): a white box is not drawn.
    bool dropsWhite() const { return ink != Ink::Copy; }
};

// The inks drawn as themselves; every other one is drawn as copy (docs/language.md).
Ink inkOf(int32_t ink) {
    if (ink == 8) return Ink::Matte;
    if (ink == 36) return Ink::BackgroundTransparent;
    return Ink::Copy;
}

void addBox(DisplayList& list, const refhost::Member& member, const Area& box, const Look& look, const Area& clip) {
    if (!(look.dropsWhite() && look.rgb == 0xFFFFFF)) list.fill(box, look.rgb, clip, look.alpha);
    if (!member.memberName().empty())
        list.label(member.memberName(), box.left + 2, box.top + box.height / 2 + 4, look.rgb, box.within(clip));
}

// A text or field member: its text in the sprite's colour, wrapped in the box, on the
// sprite's background colour (none where the ink leaves white out).
void addText(DisplayList& list, refhost::World& world, refhost::Member& member, const Area& box, const Look& look,
             const Area& clip) {
    if (!(look.dropsWhite() && look.back == 0xFFFFFF)) list.fill(box, look.back, clip, look.alpha);
    const refhost::ValueEntry* text = world.store().find(member.properties().value("text"));
    if (text != nullptr && text->type == refhost::ValueType::String) list.wrappedText(text->text, box, look.rgb, clip);
}

// A shape member: a rectangle or an oval, filled or its outline, in the sprite's colour.
void addShape(DisplayList& list, refhost::World& world, refhost::Member& member, const Area& box, const Look& look,
              const Area& clip) {
    if (look.dropsWhite() && look.rgb == 0xFFFFFF) return;
    const refhost::ValueEntry* shape = world.store().find(member.properties().value("shapeType"));
    const bool oval = shape != nullptr && shape->type == refhost::ValueType::Symbol && world.symbolName(shape->symbol) == "oval";
    const bool filled = integerOf(world, member.properties().value("filled"), 1) != 0;
    if (oval) return list.oval(box, look.rgb, clip, filled, look.alpha);
    if (filled) return list.fill(box, look.rgb, clip, look.alpha);
    const Area sides[] = {{box.left, box.top, box.width, 1},
                          {box.left, box.bottom() - 1, box.width, 1},
                          {box.left, box.top + 1, 1, box.height - 2},
                          {box.right() - 1, box.top + 1, 1, box.height - 2}};
    for (const Area& side : sides) list.fill(side, look.rgb, clip, look.alpha);
}

std::string typeOf(const refhost::Member& member) {
    std::string type = member.typeName();
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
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
                   Look look;
                   look.rgb = spriteRgb(world, movie, score, shown, channel, true, stage);
                   look.back = spriteRgb(world, movie, score, shown, channel, false, stage);
                   look.ink = inkOf(integerOf(world, shownValue(movie, score, shown, channel, "ink", stage), 0));
                   const int32_t blend = std::clamp(integerOf(world, shownValue(movie, score, shown, channel, "blend", stage), 100), 0, 100);
                   look.alpha = (blend * 255 + 50) / 100;
                   const std::string type = typeOf(member);
                   if (type == "text" || type == "field") return addText(list, world, member, area, look, clip);
                   if (type == "shape") return addShape(list, world, member, area, look, clip);
                   if (!isBitmap(member) || member.composite() == nullptr) return addBox(list, member, area, look, clip);
                   // The header's size is checked before anything is decoded.
                   int32_t w = 0, h = 0;
                   if (pngSize(member.composite(), &w, &h) && int64_t{w} * h > kLargestPicturePixels)
                       return list.refuse("member \"" + member.memberName() + "\" is an image of " + std::to_string(w) +
                                          " by " + std::to_string(h) + " pixels, past the " +
                                          std::to_string(kLargestPicturePixels) + " pixels a picture may have");
                   // An image the back end cannot decode is drawn as the box.
                   const size_t mark = list.size();
                   addBox(list, member, area, look, clip);
                   list.image(member.composite(), area, clip, list.takeFrom(mark), look.ink, look.alpha);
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
