// A sprite's colours as scripts read and set them: foreColor and backColor are palette
// indices (the score's), color and bgColor colours. An rgb colour a script sets is kept on the
// stage beside the nearest index, which the score's properties and the library see; a palette
// colour or an index set takes the rgb colour away again.
#include "refhost/movie/movie.h"
#include "runner/library/palette.h"
#include "runner/movie/movie_view.h"
#include "runner/movie/sprite_bounds.h"

namespace runner {
namespace {

using K = Value::Kind;

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

Value colorOfRgb(int32_t rgb, int32_t index = -1) { return Value::color(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, index); }

}  // namespace

Value MovieView::spriteColor(refhost::Movie& m, int32_t channel, bool fore) {
    const int32_t frame = spriteFrame(m);
    const Value rgb = bridge_.fromHost(stage_.value(m, frame, channel, fore ? "color" : "bgcolor"));
    if (rgb.kind == K::Integer) return colorOfRgb(rgb.integer);
    const Value index = bridge_.fromHost(stage_.value(m, frame, channel, fore ? "forecolor" : "backcolor"));
    const int32_t n = index.kind == K::Integer ? index.integer & 0xFF : (fore ? 255 : 0);
    return colorOfRgb(paletteRgb(n), n);
}

void MovieView::setSpriteColor(refhost::Movie& m, int32_t channel, const std::string& name, const Value& to,
                               const std::string& what, Position at) {
    const bool fore = name == "color" || name == "forecolor";
    const char* indexName = fore ? "forecolor" : "backcolor";
    const char* rgbName = fore ? "color" : "bgcolor";
    int32_t index = 0;
    if (name == "forecolor" || name == "backcolor") {
        if (to.kind != K::Integer || to.integer < 0 || to.integer > 255)
            fail(at, what + " must be a palette index from 0 to 255, not " + literal(to));
        index = to.integer;
    } else {
        if (to.kind != K::Color) fail(at, what + " must be a colour (rgb(r, g, b) or paletteIndex(n)), not " + literal(to));
        const int32_t rgb = to.n[0] << 16 | to.n[1] << 8 | to.n[2];
        index = to.n[3] >= 0 ? to.n[3] : nearestPaletteIndex(rgb);
        if (to.n[3] < 0) {
            stage_.set(m, channel, indexName, bridge_.toHost(Value::integerValue(index), at));
            stage_.set(m, channel, rgbName, bridge_.toHost(Value::integerValue(rgb), at));
            return;
        }
    }
    stage_.set(m, channel, indexName, bridge_.toHost(Value::integerValue(index), at));
    stage_.forget(m, channel, rgbName);
}

}  // namespace runner
