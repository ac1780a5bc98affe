/*
 * Stores a score as frames that hold only the channels written to, over one shared set of
 * defaults, and runs the updates that change them. Between beginUpdate and endUpdate a sprite's
 * sets queue in pending_; updateFrame writes the queue into the current frame and steps to the
 * next, and endUpdate throws away what is left. A Sprite holds no properties, only its score and
 * channel, and passes its calls to spriteGet and spriteSet. A member's score must also be opened
 * before any of this. Visibility stands apart: it belongs to the channel and changes at once.
 */
#include "refhost/movie/score.h"

#include "refhost/core/context.h"

using pellumor::Result;
using pellumor::ScriptValue;
using pellumor::Symbol;

namespace refhost {

// The defaults do two jobs: they are what an unwritten channel shows, and sets are checked against
// them. A new sprite property must therefore be defined here. "visible" is left out because no
// frame stores it.
Score::Score(Context& world, const std::string& name, int32_t frames, Kind kind)
    : HostObject(world, "HostScore", name), defaults_(world), kind_(kind) {
    defaults_.define("member", pellumor::kVoidValue, PropertyBag::Accepts::MemberRef);
    defaults_.define("loc", world.point(0, 0), PropertyBag::Accepts::Point);
    defaults_.define("forecolor", world.integer(255), PropertyBag::Accepts::Integer);
    defaults_.define("backcolor", world.integer(0), PropertyBag::Accepts::Integer);
    defaults_.define("ink", world.integer(0), PropertyBag::Accepts::Integer);
    defaults_.define("blend", world.integer(100), PropertyBag::Accepts::Integer);
    addFrames(frames);
}

void Score::addFrames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) frames_.emplace_back();
}

int32_t Score::frameOfLabel(const std::string& label) const {
    const std::string wanted = foldCase(label);
    // Without this, an empty label would match the first frame that has none.
    if (wanted.empty()) return 0;
    for (size_t i = 0; i < frames_.size(); ++i)
        if (foldCase(frames_[i].label) == wanted) return static_cast<int32_t>(i + 1);
    return 0;
}

const PropertyBag& Score::storedChannel(int32_t frame, int32_t channel) const {
    // updateFrame can leave the current frame one past the end, so reads there show the last
    // frame: with 5 frames, frame 6 reads frame 5. A score without frames gives 0 here and falls
    // back to the defaults.
    const int32_t shown = std::min(frame, frameCount());
    if (shown < 1) return defaults_;
    const auto& channels = frames_[static_cast<size_t>(shown) - 1].channels;
    auto it = channels.find(channel);
    return it == channels.end() ? defaults_ : it->second;
}

// The first write to a channel copies the whole set of defaults into the frame, so the properties
// not being set still have values there.
PropertyBag& Score::channelToWrite(Frame& frame, int32_t channel) {
    auto it = frame.channels.find(channel);
    if (it == frame.channels.end()) it = frame.channels.emplace(channel, defaults_).first;
    return it->second;
}

ScriptValue Score::spriteValue(int32_t frame, int32_t channel, const std::string& property) const {
    return storedChannel(frame, channel).value(property);
}

// Checks neither channel nor value, and a frame out of range throws from at(); storeSpriteValue is
// the checked way in.
void Score::putSpriteValue(int32_t frame, int32_t channel, const std::string& property, const ScriptValue& value) {
    channelToWrite(this->frame(frame), channel).put(world().symbol(property), value);
}

Result Score::storeSpriteValue(int32_t frame, int32_t channel, Symbol property, const ScriptValue& value) {
    if (channel < 1 || channel > channelCount_ || frame < 1 || frame > frameCount()) return ErrNotFound;
    // Must be handled before the check against defaults_, which does not define "visible".
    if (property == world().symbol("visible")) {
        const ValueEntry* e = world().store().find(value);
        if (e == nullptr || e->type != ValueType::Integer) return ErrBadValue;
        setChannelVisible(channel, e->integer != 0);
        return pellumor::kOk;
    }
    if (Result r = defaults_.check(property, &value, "Score.storeSpriteValue")) return r;
    channelToWrite(this->frame(frame), channel).put(property, value);
    return pellumor::kOk;
}

void Score::setChannelVisible(int32_t channel, bool visible) {
    if (visible) hidden_.erase(channel);
    else hidden_.insert(channel);
}

// Queued sets do not remember a frame. Moving during an update sends sets already made to the new
// frame when updateFrame comes.
Result Score::setCurrentFrame(int32_t frame) {
    if (Result r = enter("HostScore.setCurrentFrame", std::to_string(frame))) return answer(r);
    world().checkInteger(frame, "HostScore.setCurrentFrame");
    if (!checkOpen("HostScore.setCurrentFrame")) return answer(ErrRefused);
    if (frame < 1 || frame > frameCount()) return answer(ErrNotFound);
    current_ = frame;
    return answer(pellumor::kOk);
}

Result Score::getSprite(int32_t channel, pellumor::HostSprite** out) {
    if (Result r = enter("HostScore.getSprite", std::to_string(channel))) return poisonOut(out), answer(r);
    world().checkInteger(channel, "HostScore.getSprite");
    if (!checkOpen("HostScore.getSprite")) return poisonOut(out), answer(ErrRefused);
    // Checked before sprites_[channel], which would otherwise leave an empty entry behind. With
    // the starting count of 150, channel 150 is good and 151 is not found.
    if (channel < 1 || channel > channelCount_) return poisonOut(out), answer(ErrNotFound);
    // One Sprite is made per channel and handed out again on later calls; it follows the current
    // frame, so moving needs no new one.
    Sprite*& sprite = sprites_[channel];
    if (sprite == nullptr) sprite = &world().make<Sprite>(*this, channel);
    return answer(handOut<pellumor::HostSprite>(*sprite, out));
}

// Updates do not nest: a second begin is refused and the first goes on.
Result Score::beginUpdate() {
    if (Result r = enter("HostScore.beginUpdate")) return answer(r);
    if (!checkOpen("HostScore.beginUpdate")) return answer(ErrRefused);
    if (updating_) return answer(ErrRefused);
    updating_ = true;
    return answer(pellumor::kOk);
}

// Writes the queued sets and moves on one frame. With 5 frames and the current frame at 5, the
// first call writes frame 5 and leaves current_ at 6; the next adds frame 6 as a copy of 5's
// channels, without its label, writes it and goes to 7.
Result Score::updateFrame() {
    if (Result r = enter("HostScore.updateFrame", std::to_string(current_))) return answer(r);
    if (!checkOpen("HostScore.updateFrame")) return answer(ErrRefused);
    if (!updating_) return answer(ErrRefused);
    if (current_ > frameCount()) {
        // Writing past the last frame adds a frame that starts as the last one's channels.
        Frame added;
        if (!frames_.empty()) added.channels = frames_.back().channels;
        frames_.push_back(std::move(added));
        current_ = frameCount();
    }
    Frame& stored = frame(current_);
    // Applied in the order they were made, so the last set of a property wins. The values must be
    // put before dropPending gives up the hold that spriteSet took on them.
    for (const auto& [channel, change] : pending_) channelToWrite(stored, channel).put(change.first, change.second);
    dropPending();
    ++current_;
    return answer(pellumor::kOk);
}

// Ends the update whatever the answer: the module can do no more than ask.
Result Score::endUpdate() {
    const Result injected = enter("HostScore.endUpdate");
    if (!checkOpen("HostScore.endUpdate")) return answer(ErrRefused);
    if (!updating_) return answer(ErrRefused);
    // Sets made since the last updateFrame are lost here; a module must call updateFrame to keep
    // them.
    dropPending();
    updating_ = false;
    return answer(injected);
}

// Opening is not counted: a second open is reported and refused, and one close still ends the
// first.
Result Score::openScore() {
    if (Result r = enter("HostScore.openScore")) return answer(r);
    if (open_) {
        world().problem("HostScore.openScore on " + label() + ", which is open already");
        return answer(ErrRefused);
    }
    open_ = true;
    return answer(pellumor::kOk);
}

// Closes the score whatever the answer, as endUpdate ends the update.
Result Score::closeScore() {
    const Result injected = enter("HostScore.closeScore");
    // Closing an unopened score is always refused, but reported only for a member's score, as a
    // movie's need not be opened at all.
    if (!open_) {
        if (kind_ == Kind::Member) world().problem("HostScore.closeScore on " + label() + ", which is not open");
        return answer(ErrRefused);
    }
    if (updating_) world().problem("HostScore.closeScore on " + label() + " inside an update");
    open_ = false;
    return answer(injected);
}

// The references are counted after this release, so only letting go of the last one with the score
// still open is reported.
int32_t Score::release() {
    const int32_t count = moduleRelease();
    if (kind_ == Kind::Member && open_ && moduleRefs() == 0)
        world().problem("the module let go of " + label() + " without closing it");
    return count;
}

// A movie's score passes whether open or not. For a member's, this only reports; the caller must
// turn false into ErrRefused.
bool Score::checkOpen(const char* op) {
    if (kind_ != Kind::Member || open_) return true;
    world().problem(std::string(op) + " on " + label() + " outside openScore and closeScore");
    return false;
}

// Gives back the hold spriteSet took on each value. Clearing the list first would lose the only
// record of what to drop.
void Score::dropPending() {
    for (const auto& [channel, change] : pending_) world().drop(change.second);
    pending_.clear();
}

Result Score::spriteGet(int32_t channel, Symbol property, ScriptValue* out) {
    if (!checkOpen("HostSprite.getProp")) return poisonOut(out), ErrRefused;
    if (property == world().symbol("visible")) return *out = newIntegerValue(world(), channelVisible(channel) ? 1 : 0), pellumor::kOk;
    // Searched from the newest back, so a module reads its own latest set before updateFrame
    // stores it: after ink 1 and then ink 2, the answer is 2.
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
        if (it->first == channel && it->second.first == property) {
            // The caller gets a reference of its own, because the queue's is dropped at the next
            // updateFrame or endUpdate.
            world().store().retain(it->second.second);
            *out = it->second.second;
            return pellumor::kOk;
        }
    return storedChannel(current_, channel).get(property, out);
}

// Sets are accepted only inside an update, "visible" included, though that one is not queued and
// so is not undone by endUpdate.
Result Score::spriteSet(int32_t channel, Symbol property, const ScriptValue* value) {
    if (!checkOpen("HostSprite.setProp")) return ErrRefused;
    if (!updating_) return ErrRefused;
    if (property == world().symbol("visible")) {
        // The channel's, at once: no frame stores it.
        if (!world().checkValue(value, "HostSprite.setProp")) return ErrBadValue;
        const ValueEntry* e = world().store().find(*value);
        if (e == nullptr || e->type != ValueType::Integer) return ErrBadValue;
        setChannelVisible(channel, e->integer != 0);
        return pellumor::kOk;
    }
    // Checking before hold means a refused value leaves nothing to drop.
    if (Result r = defaults_.check(property, value, "HostSprite.setProp")) return r;
    world().hold(*value);
    pending_.push_back({channel, {property, *value}});
    return pellumor::kOk;
}

Sprite::Sprite(Context& world, Score& score, int32_t channel)
    : HostObject(world, "HostSprite", score.name() + " channel " + std::to_string(channel)),
      score_(score),
      channel_(channel) {}

// spriteGet returns a bare result and poisons the output itself when the score is not open; answer
// is applied only here, once per call.
Result Sprite::getProp(Symbol property, ScriptValue* out) {
    if (Result r = enter("HostSprite.getProp", world().symbolName(property))) return poisonOut(out), answer(r);
    world().checkInteger(property, "HostSprite.getProp");
    return answer(score_.spriteGet(channel_, property, out));
}

Result Sprite::setProp(Symbol property, const ScriptValue* value) {
    if (Result r = enter("HostSprite.setProp", world().symbolName(property))) return answer(r);
    world().checkInteger(property, "HostSprite.setProp");
    return answer(score_.spriteSet(channel_, property, value));
}

}  // namespace refhost
