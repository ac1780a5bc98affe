// The spans of the score's sprites: the frames one sprite of a channel stays on the stage,
// from the frame it begins in to the frame it ends in. A described span (the description's
// "spans") keeps its bounds; elsewhere a span is the run of frames the channel holds
// something in, as the score stands when it is asked (the library's score methods may have
// changed it), cut where a described span begins or ends.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace refhost {
class Score;
}

namespace runner {

struct Span {
    int32_t start = 0;
    int32_t end = 0;
    bool holds(int32_t frame) const { return start <= frame && frame <= end; }
    bool operator==(const Span& o) const { return start == o.start && end == o.end; }
};

class SpriteSpans {
public:
    void describe(int32_t channel, Span span) { described_[channel].push_back(span); }
    // The span of the channel's sprite at frame; false where the channel holds nothing.
    bool spanAt(refhost::Score& score, int32_t channel, int32_t frame, Span* out) const;
    // Whether the channel holds anything at frame (a member, a loc, ...).
    static bool holds(refhost::Score& score, int32_t channel, int32_t frame);
    // The channels that hold something at frame, in order.
    static std::vector<int32_t> channelsAt(refhost::Score& score, int32_t frame);

private:
    const Span* describedAt(int32_t channel, int32_t frame) const;
    std::map<int32_t, std::vector<Span>> described_;
};

}  // namespace runner
