/*
 * Lays the frames of a named filmloop out in a row as one display list and writes that list as a
 * PNG. A first pass over the frames gathers one common extent, from which the cell size and the
 * whole picture's size follow; a second pass adds each frame's number, background and sprites. The
 * size limits are checked between the two, before the list is made.
 */
#include "runner/pictures/filmstrip.h"

#include <cctype>

#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/world.h"
#include "runner/pictures/frame_items.h"
#include "runner/pictures/png_file.h"
#include "runner/pictures/stage_picture.h"

namespace runner::pictures {
namespace {

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts to unsigned char matter: tolower is undefined for most negative values, which a
    // plain char can hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The first match is returned whatever kind of member it is; filmstripList then rejects it if it
// has no loop score.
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

bool filmstripList(refhost::World& world, refhost::Movie& movie, const std::string& member, DisplayList* out,
                   std::string* error) {
    refhost::Member* loop = memberNamed(movie, member);
    refhost::Score* score = loop != nullptr ? loop->loopScore() : nullptr;
    if (score == nullptr) return *error = "no filmloop named \"" + member + "\"", false;
    const int32_t frames = score->frameCount();
    if (frames == 0) return *error = "filmloop \"" + member + "\" has no frames", false;

    Bounds sprites;
    for (int32_t f = 1; f <= frames; ++f) addFrameBounds(sprites, world, movie, *score, f);
    if (sprites.empty) sprites.add(0, 0, kBoxWidth, kBoxHeight);
    // The sprites may stand anywhere a 32-bit loc puts them: the picture's size is checked
    // in 64 bits before any of it is made.
    const int64_t cellWide = int64_t{sprites.right} - sprites.left + 2 * kCellMargin;
    const int64_t cellHigh = int64_t{sprites.bottom} - sprites.top + 2 * kCellMargin;
    // The cap keeps the product with frames within 64 bits, and a capped cell is still refused
    // below. Three cells 116 wide give 4 + 3 * (116 + 4) = 364.
    const int64_t wide = kCellGap + int64_t{frames} * (std::min(cellWide, kLargestPictureSide + 1) + kCellGap);
    const int64_t high = kNumberStrip + cellHigh + kCellGap;
    if (cellWide > kLargestPictureSide || wide > kLargestPictureSide || high > kLargestPictureSide ||
        wide * high > kLargestPicturePixels)
        return *error = "its picture would be " + std::to_string(kCellGap + int64_t{frames} * (cellWide + kCellGap)) +
                        " by " + std::to_string(high) + " pixels, past " + std::to_string(kLargestPictureSide) +
                        " a side or " + std::to_string(kLargestPicturePixels) + " in all",
               false;
    const int32_t cellWidth = static_cast<int32_t>(cellWide);
    const int32_t cellHeight = static_cast<int32_t>(cellHigh);

    DisplayList list(kCellGap + frames * (cellWidth + kCellGap), kNumberStrip + cellHeight + kCellGap, kStripColor);
    const int32_t stageColor = stageColorOf(world, movie);
    for (int32_t f = 1; f <= frames; ++f) {
        const int32_t left = kCellGap + (f - 1) * (cellWidth + kCellGap);
        list.label(std::to_string(f), left + 2, kNumberStrip - 4, kStripColor, list.whole());
        const Area cell{left, kNumberStrip, cellWidth, cellHeight};
        list.fill(cell, stageColor);
        // Moves the common extent's corner to the cell's corner plus the margin. With sprites.left
        // at -10, the first cell starts at 4 and the shift is 4 + 8 + 10 = 22, so the leftmost
        // sprite lands at 12.
        addFrame(list, world, movie, *score, f, left + kCellMargin - sprites.left, kNumberStrip + kCellMargin - sprites.top,
                 cell);
    }
    *out = std::move(list);
    return true;
}

bool writeFilmstrip(refhost::World& world, refhost::Movie& movie, const std::string& member, const std::string& path,
                    std::string* error) {
    // The placeholder list is replaced when filmstripList succeeds; when it fails, && skips
    // writePng and error keeps its reason.
    DisplayList list(0, 0, 0);
    return filmstripList(world, movie, member, &list, error) && writePng(list, path, error);
}

}  // namespace runner::pictures
