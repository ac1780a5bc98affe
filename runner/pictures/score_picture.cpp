#include "runner/pictures/score_picture.h"

#include <algorithm>
#include <vector>

#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/world.h"
#include "runner/pictures/drawing.h"

namespace runner::pictures {
namespace {

const int32_t kHeaderColor = 0xDDDDDD;
const int32_t kGridColor = 0xAAAAAA;

std::string cellText(refhost::Movie& movie, const refhost::Member& member) {
    if (!member.memberName().empty()) return member.memberName();
    const int32_t cast = movie.indexOfCast(member.cast());
    return (cast > 1 ? std::to_string(cast) + ":" : std::string()) + std::to_string(member.index());
}

// Text clipped to its cell.
void cellLabel(cairo_t* cr, const std::string& text, double left, double top, int32_t on) {
    cairo_save(cr);
    cairo_rectangle(cr, left, top, kScoreCellWidth, kScoreCellHeight);
    cairo_clip(cr);
    drawLabel(cr, text, left + 2, top + kScoreCellHeight - 4, on);
    cairo_restore(cr);
}

void fill(cairo_t* cr, int32_t rgb, double left, double top, double width, double height) {
    setRgb(cr, rgb);
    cairo_rectangle(cr, left, top, width, height);
    cairo_fill(cr);
}

}  // namespace

bool writeScore(refhost::World& world, refhost::Movie& movie, const std::string& path, std::string* error) {
    refhost::Score& score = movie.score;
    const int32_t frames = std::min(score.frameCount(), kScoreFramesDrawn);
    std::vector<int32_t> channels;
    for (int32_t channel = 1; channel <= score.channelCount(); ++channel)
        for (int32_t f = 1; f <= frames; ++f)
            if (memberAt(world, movie, score, f, channel) != nullptr) {
                channels.push_back(channel);
                break;
            }
    const int32_t rows = static_cast<int32_t>(channels.size());

    keepCachesForTheRun();
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kChannelColumn + std::max(frames, 1) * kScoreCellWidth,
                                               kScoreHeader + std::max(rows, 1) * kScoreCellHeight));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return *error = cairo_status_to_string(cairo_surface_status(surface.get())), false;
    Context cr(cairo_create(surface.get()));
    cairo_t* c = cr.get();
    setRgb(c, kEmptyCellColor);
    cairo_paint(c);
    fill(c, kHeaderColor, 0, 0, cairo_image_surface_get_width(surface.get()), kScoreHeader);
    fill(c, kHeaderColor, 0, 0, kChannelColumn, cairo_image_surface_get_height(surface.get()));

    for (int32_t f = 1; f <= frames; ++f) {
        const double left = kChannelColumn + (f - 1) * kScoreCellWidth;
        const std::string& label = score.frame(f).label;
        if (!label.empty()) {
            // A label may run on over the frames after its own.
            cairo_save(c);
            cairo_rectangle(c, left, 0, cairo_image_surface_get_width(surface.get()) - left, kScoreCellHeight);
            cairo_clip(c);
            drawLabel(c, label, left + 2, kScoreCellHeight - 4, kHeaderColor);
            cairo_restore(c);
        }
        const bool playhead = f == movie.playhead();
        if (playhead) fill(c, kPlayheadColor, left, kScoreCellHeight, kScoreCellWidth, kScoreCellHeight);
        cellLabel(c, std::to_string(f), left, kScoreCellHeight, playhead ? kPlayheadColor : kHeaderColor);
        for (int32_t row = 0; row < rows; ++row) {
            const double top = kScoreHeader + row * kScoreCellHeight;
            refhost::Member* member = memberAt(world, movie, score, f, channels[static_cast<size_t>(row)]);
            if (member == nullptr) continue;
            fill(c, kFilledCellColor, left, top, kScoreCellWidth, kScoreCellHeight);
            cellLabel(c, cellText(movie, *member), left, top, kFilledCellColor);
        }
    }
    for (int32_t row = 0; row < rows; ++row)
        cellLabel(c, std::to_string(channels[static_cast<size_t>(row)]), 0, kScoreHeader + row * kScoreCellHeight,
                  kHeaderColor);

    // The grid, on whole pixels: the lines at each cell's right and bottom edge.
    setRgb(c, kGridColor);
    cairo_set_line_width(c, 1);
    const double width = cairo_image_surface_get_width(surface.get()), height = cairo_image_surface_get_height(surface.get());
    for (int32_t f = 0; f <= frames; ++f) {
        const double x = kChannelColumn + f * kScoreCellWidth - 0.5;
        cairo_move_to(c, x, kScoreCellHeight);
        cairo_line_to(c, x, height);
    }
    for (int32_t row = 0; row <= rows; ++row) {
        const double y = kScoreHeader + row * kScoreCellHeight - 0.5;
        cairo_move_to(c, 0, y);
        cairo_line_to(c, width, y);
    }
    cairo_stroke(c);
    const int32_t playhead = movie.playhead();
    if (playhead >= 1 && playhead <= frames) {
        setRgb(c, kPlayheadColor);
        cairo_rectangle(c, kChannelColumn + (playhead - 1) * kScoreCellWidth + 0.5, kScoreCellHeight + 0.5,
                        kScoreCellWidth - 2, height - kScoreCellHeight - 1);
        cairo_stroke(c);
    }
    return writePng(surface.get(), path, error);
}

}  // namespace runner::pictures
