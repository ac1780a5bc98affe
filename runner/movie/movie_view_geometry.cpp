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

// 32 bits, wrapped as the language's integers are.
int32_t wrap(int64_t n) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n))); }

Value part(int32_t left, int32_t top, int32_t right, int32_t bottom, const std::string& name) {
    const int k = partOf(name);
    const int32_t values[6] = {left, top, right, bottom, wrap(int64_t{right} - left), wrap(int64_t{bottom} - top)};
    if (k >= 0) return Value::integerValue(values[k]);
    return Value::rect(left, top, right, bottom);
}

}  // namespace

bool MovieView::isGeometry(const std::string& name) { return name == "rect" || partOf(name) >= 0; }

Value MovieView::spriteGeometry(refhost::Movie& m, int32_t channel, const std::string& name) {
    SpriteBox box{0, 0, 0, 0};
    // An empty channel has no box: rect(0, 0, 0, 0), as the host gives it.
    spriteBox(world_, m, m.score, spriteFrame(m), channel, &box, &stage_);
    return part(box.left, box.top, wrap(int64_t{box.left} + box.width), wrap(int64_t{box.top} + box.height), name);
}

void MovieView::setSpriteGeometry(refhost::Movie& m, int32_t channel, const std::string& name, const Value& to,
                                  const std::string& what, Position at) {
    SpriteBox box{};
    if (!spriteBox(world_, m, m.score, spriteFrame(m), channel, &box, &stage_))
        fail(at, what + " cannot be set: the sprite shows no member");
    // A width or height stretches the sprite about its loc, which stays.
    if (name == "width" || name == "height") {
        if (to.kind != K::Integer) fail(at, what + " must be an integer, not " + literal(to));
        if (to.integer < 0 || to.integer > kLargestSprite)
            fail(at, what + " must be from 0 to " + std::to_string(kLargestSprite) + ", not " + literal(to));
        stage_.set(m, channel, name, bridge_.toHost(to, at));
        return;
    }
    int64_t left = box.left, top = box.top, width = box.width, height = box.height;
    if (name == "rect") {
        if (to.kind != K::Rect) fail(at, what + " must be a rect, not " + literal(to));
        left = to.n[0], top = to.n[1], width = int64_t{to.n[2]} - to.n[0], height = int64_t{to.n[3]} - to.n[1];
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
    if (width > kLargestSprite || height > kLargestSprite)
        fail(at, what + ": a sprite is at most " + std::to_string(kLargestSprite) + " pixels wide and high, not " + literal(to));
    // The box is centred on the loc (sprite_bounds.h): the loc that puts its left and top there.
    const int64_t x = left + width / 2, y = top + height / 2;
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
        fail(at, what + ": the sprite's loc would be past 32 bits: " + literal(to));
    stage_.set(m, channel, "loc", bridge_.toHost(Value::point(static_cast<int32_t>(x), static_cast<int32_t>(y)), at));
    if (name == "rect") {
        stage_.set(m, channel, "width", bridge_.toHost(Value::integerValue(static_cast<int32_t>(width)), at));
        stage_.set(m, channel, "height", bridge_.toHost(Value::integerValue(static_cast<int32_t>(height)), at));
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
