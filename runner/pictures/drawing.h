// What the pictures share: cairo's objects held by guards, and a score's frame drawn as the
// stage shows it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace refhost {
class Member;
class Movie;
class Score;
class World;
}  // namespace refhost

namespace runner::pictures {

struct SurfaceDrop {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDrop {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDrop>;
using Context = std::unique_ptr<cairo_t, ContextDrop>;

// Cairo's and fontconfig's caches let go when it ends: a run draws seldom, and nothing is
// left for a leak checker to find. Made before any surface, so that it ends after them.
struct ReleaseCaches {
    ~ReleaseCaches();
};

struct Bounds {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
    void add(double l, double t, double r, double b);
};

void setRgb(cairo_t* cr, int32_t rgb);
// Text in black or white, whichever stands out on rgb, at (x, y) (its baseline's start).
void drawLabel(cairo_t* cr, const std::string& text, double x, double y, int32_t on);

// Each visible sprite of score's frame in channel order, centred on its loc (the frame past
// the last shows the last); members are found in movie's casts. With bounds, nothing is
// drawn: the sprites' extents are added to it. Empty, or why the frame cannot be drawn (an
// image past kLargestPicturePixels, refused before it is decoded).
std::string drawFrame(cairo_t* cr, refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
                      Bounds* bounds = nullptr);

// The member of score's channel in frame, found in movie's casts; null where there is none.
refhost::Member* memberAt(refhost::World& world, refhost::Movie& movie, refhost::Score& score, int32_t frame,
                          int32_t channel);
// The movie's stageColor (0xRRGGBB).
int32_t stageColorOf(refhost::World& world, refhost::Movie& movie);

// Writes surface as a PNG file; false with the reason.
bool writePng(cairo_surface_t* surface, const std::string& path, std::string* error);

}  // namespace runner::pictures
