/*
 * Paints the stage's colour and then one frame's sprites onto a surface in memory, and goes on to
 * write the file only if drawing gave no error.
 */
#include "runner/pictures/stage_picture.h"

#include "refhost/movie/movie.h"
#include "refhost/world.h"
#include "runner/pictures/drawing.h"

namespace runner::pictures {

bool writeStage(refhost::World& world, refhost::Movie& movie, int32_t frame, const std::string& path,
                std::string* error) {
    // Declared first, so destroyed last, after the context and the surface.
    const ReleaseCaches releaseCaches;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kStageWidth, kStageHeight));
    Context cr(cairo_create(surface.get()));
    setRgb(cr.get(), stageColorOf(world, movie));
    cairo_paint(cr.get());
    *error = drawFrame(cr.get(), world, movie, movie.score, frame);
    if (!error->empty()) return false;
    return writePng(surface.get(), path, error);
}

}  // namespace runner::pictures
