#include "runner/pictures/filmstrip.h"

#include <cctype>
#include <cmath>

#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/world.h"
#include "runner/pictures/drawing.h"
#include "runner/pictures/stage_picture.h"

namespace runner::pictures {
namespace {

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

refhost::Member* memberNamed(refhost::Movie& movie, const std::string& name) {
    for (int32_t c = 1; c <= movie.castCount(); ++c)
        for (int32_t index : movie.cast(c).usedIndices()) {
            refhost::Member* m = movie.cast(c).member(index);
            if (m != nullptr && !m->removed() && sameName(m->memberName(), name)) return m;
        }
    return nullptr;
}

const int32_t kStripColor = 0x808080;

}  // namespace

bool writeFilmstrip(refhost::World& world, refhost::Movie& movie, const std::string& member, const std::string& path,
                    std::string* error) {
    refhost::Member* loop = memberNamed(movie, member);
    refhost::Score* score = loop != nullptr ? loop->loopScore() : nullptr;
    if (score == nullptr) return *error = "no filmloop named \"" + member + "\"", false;
    const int32_t frames = score->frameCount();
    if (frames == 0) return *error = "filmloop \"" + member + "\" has no frames", false;

    Bounds sprites;
    for (int32_t f = 1; f <= frames; ++f) drawFrame(nullptr, world, movie, *score, f, &sprites);
    if (sprites.empty) sprites.add(0, 0, kBoxWidth, kBoxHeight);
    // The sprites may stand anywhere a 32-bit loc puts them: the picture's size is checked
    // in floating point before any of it is made.
    const double cellWide = std::ceil(sprites.right - sprites.left) + 2 * kCellMargin;
    const double cellHigh = std::ceil(sprites.bottom - sprites.top) + 2 * kCellMargin;
    const double wide = kCellGap + frames * (cellWide + kCellGap), high = kNumberStrip + cellHigh + kCellGap;
    if (wide > kLargestPictureSide || high > kLargestPictureSide || wide * high > double(kLargestPicturePixels))
        return *error = "its picture would be " + std::to_string(static_cast<int64_t>(wide)) + " by " +
                        std::to_string(static_cast<int64_t>(high)) + " pixels, past " +
                        std::to_string(kLargestPictureSide) + " a side or " + std::to_string(kLargestPicturePixels) +
                        " in all",
               false;
    const int32_t cellWidth = static_cast<int32_t>(cellWide);
    const int32_t cellHeight = static_cast<int32_t>(cellHigh);

    const ReleaseCaches releaseCaches;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCellGap + frames * (cellWidth + kCellGap),
                                               kNumberStrip + cellHeight + kCellGap));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return *error = cairo_status_to_string(cairo_surface_status(surface.get())), false;
    Context cr(cairo_create(surface.get()));
    setRgb(cr.get(), kStripColor);
    cairo_paint(cr.get());
    const int32_t stageColor = stageColorOf(world, movie);
    for (int32_t f = 1; f <= frames; ++f) {
        const double left = kCellGap + (f - 1) * (cellWidth + kCellGap);
        drawLabel(cr.get(), std::to_string(f), left + 2, kNumberStrip - 4, kStripColor);
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), left, kNumberStrip, cellWidth, cellHeight);
        cairo_clip(cr.get());
        setRgb(cr.get(), stageColor);
        cairo_paint(cr.get());
        cairo_translate(cr.get(), left + kCellMargin - sprites.left, kNumberStrip + kCellMargin - sprites.top);
        *error = drawFrame(cr.get(), world, movie, *score, f);
        cairo_restore(cr.get());
        if (!error->empty()) return false;
    }
    return writePng(surface.get(), path, error);
}

}  // namespace runner::pictures
