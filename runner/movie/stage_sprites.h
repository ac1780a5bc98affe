// The sprites on the stage, apart from the score: what a script sets on a sprite
// (sprite(1).locH = 5, its member, colours, ink, blend, visible) holds for the rest of the
// span the sprite is in, frame after frame, over the score's own values; when the span ends
// the channel shows the score again. A puppet sprite (puppetSprite n, TRUE) keeps what was
// set past its span's end, until puppetSprite n, FALSE. What a script did not set, the stage
// reads from the score at the playhead's frame, as the library's score methods left it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "host/abi.h"
#include "runner/movie/sprite_spans.h"

namespace refhost {
class Movie;
class World;
}  // namespace refhost

namespace runner {

class StageSprites {
public:
    explicit StageSprites(refhost::World& world) : world_(world) {}
    ~StageSprites() { clear(); }
    StageSprites(const StageSprites&) = delete;
    StageSprites& operator=(const StageSprites&) = delete;

    // The described spans of movie (the first movie's); the others' spans are the runs of
    // their scores.
    void describeSpans(refhost::Movie& movie, SpriteSpans spans) {
        spansOf_ = &movie;
        described_ = std::move(spans);
    }
    const SpriteSpans& spans(const refhost::Movie& movie) const { return &movie == spansOf_ ? described_ : runs_; }

    // The stage's value of a sprite's property (a score property's name: member, loc, ink,
    // ...) at frame: the script's set where it holds (at the playhead's frame), else the
    // score's. The value stays the stage's or the score's: not the caller's to release.
    pellumor::ScriptValue value(refhost::Movie& movie, int32_t frame, int32_t channel, const std::string& property);
    bool visible(refhost::Movie& movie, int32_t channel);
    // A script's set at the playhead: the stage takes the value over (its reference).
    void set(refhost::Movie& movie, int32_t channel, const std::string& property, pellumor::ScriptValue value);
    void setVisible(refhost::Movie& movie, int32_t channel, bool visible);
    // A script's set undone: the property shows the score's value again.
    void forget(refhost::Movie& movie, int32_t channel, const std::string& property);
    // The sprite's span has ended (the player's endSprite): the channel follows the score
    // again, unless it is a puppet.
    void endSpan(refhost::Movie& movie, int32_t channel);
    void puppet(refhost::Movie& movie, int32_t channel, bool on);
    bool isPuppet(refhost::Movie& movie, int32_t channel) const;
    // Every set let go (before the host finishes).
    void clear();

private:
    struct Sets {
        Span span;       // the span the sets hold for
        bool puppet = false;
        std::map<std::string, pellumor::ScriptValue> values;
        int visible = -1;  // -1: not set
    };
    using Key = std::pair<const refhost::Movie*, int32_t>;
    // The channel's sets, where they still hold at the playhead; null where there are none.
    Sets* current(refhost::Movie& movie, int32_t channel);
    Sets& made(refhost::Movie& movie, int32_t channel);
    void drop(std::map<Key, Sets>::iterator it);

    refhost::World& world_;
    std::map<Key, Sets> sets_;
    const refhost::Movie* spansOf_ = nullptr;
    SpriteSpans described_;
    SpriteSpans runs_;
};

}  // namespace runner
