/*
 * Works out which frames of a channel belong together, reading the score afresh on each call and
 * preferring a described span to a run of filled frames.
 */
#include "runner/movie/sprite_spans.h"

#include <algorithm>

#include "refhost/movie/score.h"

namespace runner {

bool SpriteSpans::holds(refhost::Score& score, int32_t channel, int32_t frame) {
    // The range test comes first, so score.frame() is asked only for frames 1 to frameCount(); it
    // also stops spanAt()'s searches at both ends of the score.
    return frame >= 1 && frame <= score.frameCount() && score.frame(frame).channels.count(channel) != 0;
}

std::vector<int32_t> SpriteSpans::channelsAt(refhost::Score& score, int32_t frame) {
    std::vector<int32_t> channels;
    if (frame < 1 || frame > score.frameCount()) return channels;
    for (const auto& [channel, properties] : score.frame(frame).channels) channels.push_back(channel);
    return channels;
}

const Span* SpriteSpans::describedAt(int32_t channel, int32_t frame) const {
    auto it = described_.find(channel);
    if (it == described_.end()) return nullptr;
    for (const Span& s : it->second)
        if (s.holds(frame)) return &s;
    return nullptr;
}

bool SpriteSpans::spanAt(refhost::Score& score, int32_t channel, int32_t frame, Span* out) const {
    if (!holds(score, channel, frame)) return false;
    if (const Span* described = describedAt(channel, frame)) {
        *out = Span{described->start, std::min(described->end, score.frameCount())};
        return true;
    }
    // Grows outwards a frame at a time: with frames 3 to 9 filled and 7 to 9 described, asking at
    // 5 gives 3 to 6.
    Span run{frame, frame};
    while (holds(score, channel, run.start - 1) && describedAt(channel, run.start - 1) == nullptr) --run.start;
    while (holds(score, channel, run.end + 1) && describedAt(channel, run.end + 1) == nullptr) ++run.end;
    *out = run;
    return true;
}

}  // namespace runner
