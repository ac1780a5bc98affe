// Where things stand on the stage, as scripts read and set it: a sprite's rect and its sides
// (the box the pictures draw and the mouse hits, sprite_bounds.h), a member's size, the
// stage's rectangle on the screen.
#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "runner/movie/mouse_clicks.h"
#include "runner/movie/movie_view.h"
#include "runner/movie/sprite_bounds.h"

namespace runner {
namespace {

using K = Value::Kind;

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

// A rect's parts by name: its sides, then its width and height.
constexpr const char* kParts[] = {"left", "top", "right", "bottom", "width", "height"};

int partOf(const std::string& name) {
    for (int k = 0; k < 6; ++k)
        if (name == kParts[k]) return k;
    return -1;
}

Value part(int32_t left, int32_t top, int32_t right, int32_t bottom, const std::string& name) {
    const int k = partOf(name);
    const int32_t values[6] = {left, top, right, bottom, right - left, bottom - top};
    if (k >= 0) return Value::integerValue(values[k]);
    return Value::rect(left, top, right, bottom);
}

}  // namespace

bool MovieView::isGeometry(const std::string& name) { return name == "rect" || partOf(name) >= 0; }

Value MovieView::spriteGeometry(refhost::Movie& m, int32_t channel, const std::string& name) {
    SpriteBox box{0, 0, 0, 0};
    // An empty channel has no box: rect(0, 0, 0, 0), as the host gives it.
    spriteBox(world_, m, m.score, spriteFrame(m), channel, &box, &stage_);
    return part(box.left, box.top, box.left + box.width, box.top + box.height, name);
}

void MovieView::setSpriteGeometry(refhost::Movie& m, int32_t channel, const std::string& name, const Value& to,
                                  const std::string& what, Position at) {
    SpriteBox box{};
    if (!spriteBox(world_, m, m.score, spriteFrame(m), channel, &box, &stage_))
        fail(at, what + " cannot be set: the sprite shows no member");
    // A width or height stretches the sprite about its loc, which stays.
    if (name == "width" || name == "height") {
        if (to.kind != K::Integer) fail(at, what + " must be an integer, not " + literal(to));
        if (to.integer < 0) fail(at, what + " must be 0 or more, not " + literal(to));
        stage_.set(m, channel, name, bridge_.toHost(to, at));
        return;
    }
    int32_t left = box.left, top = box.top, width = box.width, height = box.height;
    if (name == "rect") {
        if (to.kind != K::Rect) fail(at, what + " must be a rect, not " + literal(to));
        left = to.n[0], top = to.n[1], width = to.n[2] - to.n[0], height = to.n[3] - to.n[1];
    } else {
        if (to.kind != K::Integer) fail(at, what + " must be an integer, not " + literal(to));
        // A side moves the sprite, its size as it was.
        const int k = partOf(name);
        if (k == 0) left = to.integer;
        if (k == 1) top = to.integer;
        if (k == 2) left = to.integer - width;
        if (k == 3) top = to.integer - height;
    }
    if (width < 0 || height < 0) fail(at, what + " must not be turned inside out: " + literal(to));
    // The box is centred on the loc (sprite_bounds.h): the loc that puts its left and top there.
    stage_.set(m, channel, "loc", bridge_.toHost(Value::point(left + width / 2, top + height / 2), at));
    if (name == "rect") {
        stage_.set(m, channel, "width", bridge_.toHost(Value::integerValue(width), at));
        stage_.set(m, channel, "height", bridge_.toHost(Value::integerValue(height), at));
    }
}

Value MovieView::memberGeometry(const refhost::Member* member, const std::string& name) {
    int32_t width = 0, height = 0;
    if (member != nullptr) memberSize(world_, *member, &width, &height);
    return part(0, 0, width, height, name);
}

bool MovieView::stageRect(const std::string& name, Value& into, Position at) {
    static const char* const names[] = {"stageleft", "stagetop", "stageright", "stagebottom"};
    int32_t rect[4] = {0, 0, kStageWidth, kStageHeight};
    for (int k = 0; k < 4; ++k)
        if (name == names[k]) {
            // Where the stage has no window on the desktop, it stands at the screen's corner.
            refhost::Movie& m = movie(at);
            if (!stageWindowRect(world_, m, rect)) rect[2] = kStageWidth, rect[3] = kStageHeight;
            return into = Value::integerValue(rect[k]), true;
        }
    return false;
}

}  // namespace runner
