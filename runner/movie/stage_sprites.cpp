/*
 * Keeps the values scripts set, by movie and channel, and lays them over the score's while they
 * hold. Values are read and written through current(), which drops sets whose span no longer holds
 * the frame shown, so they expire at the next access rather than when the playhead moves; made()
 * builds on it to start new ones. The stored values are references held here, given back to the
 * world's store when they are replaced, forgotten or dropped.
 */
#include "runner/movie/stage_sprites.h"

#include <algorithm>

#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/world.h"

namespace runner {
namespace {

// A playhead past the score's end counts as on the last frame: with 10 frames, a playhead of 12
// gives 10.
int32_t shownFrame(refhost::Movie& movie) { return std::min(movie.playhead(), movie.score.frameCount()); }

}  // namespace

void StageSprites::drop(std::map<Key, Sets>::iterator it) {
    for (auto& [name, value] : it->second.values) world_.store().release(value);
    sets_.erase(it);
}

void StageSprites::clear() {
    while (!sets_.empty()) drop(sets_.begin());
}

StageSprites::Sets* StageSprites::current(refhost::Movie& movie, int32_t channel) {
    auto it = sets_.find(Key{&movie, channel});
    if (it == sets_.end()) return nullptr;
    // A playhead moved out of the span by a go (or the library) leaves the sets behind.
    if (!it->second.puppet && !it->second.span.holds(shownFrame(movie))) {
        drop(it);
        return nullptr;
    }
    return &it->second;
}

StageSprites::Sets& StageSprites::made(refhost::Movie& movie, int32_t channel) {
    if (Sets* sets = current(movie, channel)) return *sets;
    // current() has already dropped any sets of an earlier span, so this entry starts empty and
    // old values cannot reappear under the new span.
    Sets& sets = sets_[Key{&movie, channel}];
    const int32_t frame = shownFrame(movie);
    // An empty channel has no span: a set there holds while the playhead stays on the frame.
    if (!spans(movie).spanAt(movie.score, channel, frame, &sets.span)) sets.span = Span{frame, frame};
    return sets;
}

pellumor::ScriptValue StageSprites::value(refhost::Movie& movie, int32_t frame, int32_t channel, const std::string& property) {
    if (frame == shownFrame(movie))
        if (Sets* sets = current(movie, channel)) {
            auto it = sets->values.find(property);
            if (it != sets->values.end()) return it->second;
        }
    return movie.score.spriteValue(frame, channel, property);
}

bool StageSprites::visible(refhost::Movie& movie, int32_t channel) {
    Sets* sets = current(movie, channel);
    if (sets != nullptr && sets->visible >= 0) return sets->visible != 0;
    return movie.score.channelVisible(channel);
}

void StageSprites::set(refhost::Movie& movie, int32_t channel, const std::string& property, pellumor::ScriptValue value) {
    Sets& sets = made(movie, channel);
    auto [it, fresh] = sets.values.emplace(property, value);
    // emplace() leaves an existing entry as it was, so the old value is released here before the
    // new one takes its place.
    if (!fresh) {
        world_.store().release(it->second);
        it->second = value;
    }
}

void StageSprites::forget(refhost::Movie& movie, int32_t channel, const std::string& property) {
    Sets* sets = current(movie, channel);
    if (sets == nullptr) return;
    auto it = sets->values.find(property);
    if (it == sets->values.end()) return;
    world_.store().release(it->second);
    // The channel's entry stays even when its last value goes, since it may still carry the puppet
    // flag or a visibility.
    sets->values.erase(it);
}

void StageSprites::setVisible(refhost::Movie& movie, int32_t channel, bool visible) { made(movie, channel).visible = visible ? 1 : 0; }

void StageSprites::endSpan(refhost::Movie& movie, int32_t channel) {
    auto it = sets_.find(Key{&movie, channel});
    if (it != sets_.end() && !it->second.puppet) drop(it);
}

void StageSprites::puppet(refhost::Movie& movie, int32_t channel, bool on) {
    if (on) {
        made(movie, channel).puppet = true;
        return;
    }
    // Back under the score: what the script set goes with the puppet.
    auto it = sets_.find(Key{&movie, channel});
    if (it != sets_.end()) drop(it);
}

bool StageSprites::isPuppet(refhost::Movie& movie, int32_t channel) const {
    // No need for current() here: its span test passes over puppets, so a puppet's entry is never
    // stale.
    auto it = sets_.find(Key{&movie, channel});
    return it != sets_.end() && it->second.puppet;
}

}  // namespace runner
