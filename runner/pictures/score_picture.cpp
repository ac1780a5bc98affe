/*
 * Lays a score out as a display list and has writePng turn it into a file. The channels worth a
 * row are gathered first, since the picture's height follows from their number. Header, bars,
 * grid, names and the playhead's outline are then added in that order, as later entries are meant
 * to lie over earlier ones; this is why the names are collected while the bars are filled and
 * added only after the grid.
 */
#include "runner/pictures/score_picture.h"

#include <algorithm>
#include <vector>

#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/world.h"
#include "runner/pictures/frame_items.h"
#include "runner/pictures/png_file.h"

namespace runner::pictures {
namespace {

const int32_t kHeaderColor = 0xDDDDDD;
const int32_t kGridColor = 0xAAAAAA;

// Member 3 without a name reads "3" in the first cast and "2:3" in the second.
std::string cellText(refhost::Movie& movie, const refhost::Member& member) {
    if (!member.memberName().empty()) return member.memberName();
    const int32_t cast = movie.indexOfCast(member.cast());
    return (cast > 1 ? std::to_string(cast) + ":" : std::string()) + std::to_string(member.index());
}

// Text clipped to its cell.
void cellLabel(DisplayList& list, const std::string& text, int32_t left, int32_t top, int32_t on) {
    // The text starts 2 pixels in and 12 below the cell's top (16 - 4); callers pass as `on` the
    // colour they have filled the cell with.
    list.label(text, left + 2, top + kScoreCellHeight - 4, on, Area{left, top, kScoreCellWidth, kScoreCellHeight});
}

}  // namespace

DisplayList scoreList(refhost::World& world, refhost::Movie& movie, const ScoreExtras& extras) {
    refhost::Score& score = movie.score;
    const int32_t frames = std::min(score.frameCount(), kScoreFramesDrawn);
    const SpriteSpans runs;
    // Without described spans an empty SpriteSpans answers instead; it is a local of this function
    // because spans refers to it until the end.
    const SpriteSpans& spans = extras.spans != nullptr ? *extras.spans : runs;
    std::vector<int32_t> channels;
    // Channel 0: the frame scripts' row, first.
    for (const auto& [frame, script] : extras.frameScripts)
        if (frame >= 1 && frame <= frames) {
            // One row serves however many scripts there are; a script beyond the drawn frames does
            // not bring the row about.
            channels.push_back(0);
            break;
        }
    for (int32_t channel = 1; channel <= score.channelCount(); ++channel)
        for (int32_t f = 1; f <= frames; ++f)
            if (memberAt(world, movie, score, f, channel) != nullptr) {
                // The first member found settles it, so a channel is listed once. Empty channels
                // are left out, which is why a row's index is not its channel's number.
                channels.push_back(channel);
                break;
            }
    const int32_t rows = static_cast<int32_t>(channels.size());

    // Ten frames and three rows give 32 + 480 by 32 + 48 pixels; an empty score still gets one
    // column and one row.
    const int32_t width = kChannelColumn + std::max(frames, 1) * kScoreCellWidth;
    const int32_t height = kScoreHeader + std::max(rows, 1) * kScoreCellHeight;
    DisplayList list(width, height, kEmptyCellColor);
    list.fill(Area{0, 0, width, kScoreHeader}, kHeaderColor);
    list.fill(Area{0, 0, kChannelColumn, height}, kHeaderColor);
    // Frames count from 1: frame 1 starts at x = 32, frame 3 at 128.
    auto columnLeft = [](int32_t f) { return kChannelColumn + (f - 1) * kScoreCellWidth; };

    for (int32_t f = 1; f <= frames; ++f) {
        const int32_t left = columnLeft(f);
        const std::string& label = score.frame(f).label;
        // A label may run on over the frames after its own.
        if (!label.empty())
            list.label(label, left + 2, kScoreCellHeight - 4, kHeaderColor, Area{left, 0, width - left, kScoreCellHeight});
        const bool playhead = f == movie.playhead();
        if (playhead) list.fill(Area{left, kScoreCellHeight, kScoreCellWidth, kScoreCellHeight}, kPlayheadColor);
        cellLabel(list, std::to_string(f), left, kScoreCellHeight, playhead ? kPlayheadColor : kHeaderColor);
    }
    // Each span a bar from its first frame to its last (those drawn), its name once.
    std::vector<std::pair<Area, std::string>> names;
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t top = kScoreHeader + row * kScoreCellHeight;
        const int32_t channel = channels[static_cast<size_t>(row)];
        cellLabel(list, channel == 0 ? "S" : std::to_string(channel), 0, top, kHeaderColor);
        if (channel == 0) {
            for (const auto& [frame, script] : extras.frameScripts) {
                if (frame < 1 || frame > frames) continue;
                const Area cell{columnLeft(frame), top, kScoreCellWidth, kScoreCellHeight};
                list.fill(cell, kScriptCellColor);
                names.emplace_back(cell, script);
            }
            continue;
        }
        // The loop has no step of its own: each turn must move f on, by one over an empty cell or
        // past the whole span.
        for (int32_t f = 1; f <= frames;) {
            refhost::Member* member = memberAt(world, movie, score, f, channel);
            Span span{f, f};
            if (member == nullptr || !spans.spanAt(score, channel, f, &span)) {
                ++f;
                continue;
            }
            // A span is cut to what is drawn: with 600 frames drawn, one from 590 to 610 gets a
            // bar from 590 to 600. It starts no earlier than f, as the frames before f are done.
            const int32_t first = std::max(span.start, f), last = std::min(span.end, frames);
            const Area bar{columnLeft(first), top, (last - first + 1) * kScoreCellWidth, kScoreCellHeight};
            // A span may cover frames without a member; their cells keep the empty colour.
            for (int32_t g = first; g <= last; ++g)
                if (memberAt(world, movie, score, g, channel) != nullptr)
                    list.fill(Area{columnLeft(g), top, kScoreCellWidth, kScoreCellHeight}, kFilledCellColor);
            if (first == span.start) list.fill(Area{bar.left, top, 2, kScoreCellHeight - 1}, kSpanEdgeColor);
            // An end cut off gets no edge. For a bar over frames 3 to 5 the edge takes x = 173 and
            // 174, just left of the grid line at 175.
            if (last == span.end) list.fill(Area{bar.right() - 3, top, 2, kScoreCellHeight - 1}, kSpanEdgeColor);
            // The member at f names the whole bar, even if the channel holds others later in the
            // span.
            names.emplace_back(Area{bar.left + 2, top, bar.width - 4, kScoreCellHeight}, cellText(movie, *member));
            f = last + 1;
        }
    }

    // The grid: a line of one pixel at each cell's right and bottom edge.
    for (int32_t f = 0; f <= frames; ++f)
        list.fill(Area{kChannelColumn + f * kScoreCellWidth - 1, kScoreCellHeight, 1, height - kScoreCellHeight}, kGridColor);
    for (int32_t row = 0; row <= rows; ++row) list.fill(Area{0, kScoreHeader + row * kScoreCellHeight - 1, width, 1}, kGridColor);
    // The names over the grid, each within its bar.
    for (const auto& [area, name] : names)
        list.label(name, area.left + 2, area.top + kScoreCellHeight - 4, kFilledCellColor, area);
    // The playhead's column outlined, a pixel wide, inside its cells' edges.
    const int32_t playhead = movie.playhead();
    // A playhead beyond the drawn frames has no column to outline.
    if (playhead >= 1 && playhead <= frames) {
        const int32_t left = columnLeft(playhead);
        // One pixel less than the cell, so that the grid line on its right stays visible.
        const int32_t outlined = kScoreCellWidth - 1, tall = height - kScoreCellHeight;
        list.fill(Area{left, kScoreCellHeight, outlined, 1}, kPlayheadColor);
        list.fill(Area{left, height - 1, outlined, 1}, kPlayheadColor);
        list.fill(Area{left, kScoreCellHeight, 1, tall}, kPlayheadColor);
        list.fill(Area{left + outlined - 1, kScoreCellHeight, 1, tall}, kPlayheadColor);
    }
    return list;
}

bool writeScore(refhost::World& world, refhost::Movie& movie, const std::string& path, std::string* error,
                const ScoreExtras& extras) {
    return writePng(scoreList(world, movie, extras), path, error);
}

}  // namespace runner::pictures
