/*
 * Answers the module's calls on a movie: its properties, its score as media, its casts and its
 * frame labels. Casts and frames are counted from 1 in these calls, with 0 meaning none where a
 * position is looked up. Casts are only appended, through addCast, and castNamed brings its index
 * of folded names up to date when a name is next looked up. The range checks for the playhead and
 * the labels use the score's current frame count, so they follow the score as it changes.
 */
#include "refhost/movie/movie.h"

#include "refhost/core/context.h"
#include "refhost/movie/cast.h"
#include "refhost/movie/media.h"
#include "refhost/movie/score.h"
#include "refhost/values/values.h"

using pellumor::Result;
using pellumor::ScriptValue;
using pellumor::Symbol;

namespace refhost {

// The score is made before the body runs, and handles_ is bound before addCast passes it on to the
// first cast.
Movie::Movie(Context& world, const std::string& name, Handles& handles)
    : HostObject(world, "HostMovie", name), score(world.make<Score>(name)), handles_(handles), properties_(world) {
    properties_.define("stageColor", world.integer(0), PropertyBag::Accepts::Integer);
    addCast("Internal");
}

// Appending keeps the positions of earlier casts unchanged. Names are not compared here;
// addExternalCastOp does that before it calls.
Cast& Movie::addCast(const std::string& name, const std::string& path) {
    Cast& made = world().make<Cast>(handles_, name, path);
    casts_.push_back(&made);
    return made;
}

// Only casts added since the last lookup are indexed: with three indexed and a fourth added, the
// loop runs once. Callers must pass a name that is already folded.
Cast* Movie::castNamed(const std::string& folded) {
    // The count covers the casts of every movie, so a rename elsewhere also rebuilds this index.
    // Without the rebuild, a renamed cast would still be found under its old name.
    if (renamesIndexed_ != Cast::renames()) {
        byName_.clear();
        namesIndexed_ = 0;
        renamesIndexed_ = Cast::renames();
    }
    // emplace leaves an existing entry alone, so of two casts with the same folded name the
    // earlier one is found.
    for (; namesIndexed_ < casts_.size(); ++namesIndexed_)
        byName_.emplace(casts_[namesIndexed_]->foldedName(), casts_[namesIndexed_]);
    auto it = byName_.find(folded);
    return it == byName_.end() ? nullptr : it->second;
}

// Compares objects, not names, so a cast of another movie gives 0 even when its name is the same.
int32_t Movie::indexOfCast(const Cast& wanted) const {
    for (size_t i = 0; i < casts_.size(); ++i)
        if (casts_[i] == &wanted) return static_cast<int32_t>(i + 1);
    return 0;
}

Result Movie::getScoreOp(pellumor::HostScore** out) {
    if (pellumor::Result r = enter("HostMovie.getScore", name())) return poisonOut(out), answer(r);
    return answer(handOut<pellumor::HostScore>(score, out));
}

Result Movie::getScoreMediaOp(pellumor::MediaInfo* media) {
    if (Result r = enter("HostMovie.getScoreMedia", name())) return poisonOut(media), answer(r);
    // The kind is settled before the score is serialised, so a refused record is lent nothing.
    if (mediaKindOf(world(), media, "HostMovie.getScoreMedia") != MediaKind::Score)
        return poisonOut(media), answer(ErrBadValue);
    lendMedia(world(), handles_, media, score.toMedia(), "HostMovie.getScoreMedia");
    return answer(pellumor::kOk);
}

Result Movie::setScoreMediaOp(pellumor::MediaInfo* media) {
    // A failure from enter waits until takeMedia has run, since the data is taken over whatever
    // the answer is. It then goes ahead of every other answer.
    const Result injected = enter("HostMovie.setScoreMedia", name());
    const MediaKind kind = mediaKindOf(world(), media, "HostMovie.setScoreMedia");
    std::vector<uint8_t> block;
    const bool taken = takeMedia(handles_, media, "HostMovie.setScoreMedia", &block);
    if (injected != pellumor::kOk) return answer(injected);
    // A record of the wrong kind is refused only here, after its data has been taken.
    if (!taken || kind != MediaKind::Score) return answer(ErrBadValue);
    if (score.updating() || score.isOpen()) return answer(ErrRefused);
    return answer(score.fromMedia(block) ? pellumor::kOk : ErrBadValue);
}

Result Movie::getPropOp(Symbol property, ScriptValue* out) {
    if (Result r = enter("HostMovie.getProp", world().symbolName(property))) return poisonOut(out), answer(r);
    world().checkInteger(property, "HostMovie.getProp");
    if (property == world().symbol("frame")) return *out = newIntegerValue(world(), playhead_), answer(pellumor::kOk);
    // Read from the score at each call, not stored, so it changes as soon as the score gains or
    // loses frames.
    if (property == world().symbol("lastFrame"))
        return *out = newIntegerValue(world(), score.frameCount()), answer(pellumor::kOk);
    if (property == world().symbol("movieName")) return *out = newStringValue(world(), name()), answer(pellumor::kOk);
    return answer(properties_.get(property, out));
}

Result Movie::setPropOp(Symbol property, const ScriptValue* value) {
    if (Result r = enter("HostMovie.setProp", world().symbolName(property))) return answer(r);
    world().checkInteger(property, "HostMovie.setProp");
    // Both are derived, from the score and from the object's name, so there is nothing to set.
    if (property == world().symbol("lastFrame") || property == world().symbol("movieName")) return answer(ErrRefused);
    if (property == world().symbol("frame")) {
        if (!world().checkValue(value, "HostMovie.setProp")) return answer(ErrBadValue);
        const ValueEntry* e = world().store().find(*value);
        if (e == nullptr || e->type != ValueType::Integer) return answer(ErrBadValue);
        // With ten frames, 1 and 10 are accepted while 0 and 11 are refused. A score with no
        // frames refuses every value.
        if (e->integer < 1 || e->integer > score.frameCount()) return answer(ErrRefused);
        playhead_ = e->integer;
        return answer(pellumor::kOk);
    }
    return answer(properties_.set(property, value, "HostMovie.setProp"));
}

Result Movie::getCastCountOp(int32_t* out) {
    if (Result r = enter("HostMovie.getCastCount")) return poisonOut(out), answer(r);
    *out = castCount();
    return answer(pellumor::kOk);
}

Result Movie::getCastOp(int32_t index, pellumor::HostCast** out) {
    if (Result r = enter("HostMovie.getCast", std::to_string(index))) return poisonOut(out), answer(r);
    world().checkInteger(index, "HostMovie.getCast");
    // Checked before cast(index), which subtracts one and would throw from at() for a position
    // outside the list.
    if (index < 1 || index > castCount()) return poisonOut(out), answer(ErrNotFound);
    return answer(handOut<pellumor::HostCast>(cast(index), out));
}

Result Movie::getCastByNameOp(const char* name, pellumor::HostCast** out) {
    if (Result r = enter("HostMovie.getCastByName", name ? name : "(null)")) return poisonOut(out), answer(r);
    if (!world().checkText(name, "HostMovie.getCastByName")) return poisonOut(out), answer(ErrBadValue);
    const std::string wanted = foldCase(name);
    // An empty name is answered ErrNotFound without a lookup, even if a cast has an empty name.
    if (Cast* found = wanted.empty() ? nullptr : castNamed(wanted)) return answer(handOut<pellumor::HostCast>(*found, out));
    return poisonOut(out), answer(ErrNotFound);
}

Result Movie::addExternalCastOp(const char* name, const char* path, int32_t* index) {
    if (Result r = enter("HostMovie.addExternalCast", std::string(name ? name : "(null)") + " " + (path ? path : "(null)")))
        return poisonOut(index), answer(r);
    if (!world().checkText(name, "HostMovie.addExternalCast") || !world().checkText(path, "HostMovie.addExternalCast"))
        return poisonOut(index), answer(ErrBadValue);
    const std::string folded = foldCase(name);
    // An empty path is refused because a cast without one counts as internal.
    if (folded.empty() || path[0] == '\0') return poisonOut(index), answer(ErrRefused);
    // The comparison is on folded names, so with a cast "Sounds" present, "SOUNDS" is refused too.
    if (castNamed(folded) != nullptr) return poisonOut(index), answer(ErrRefused);
    // The new cast goes last, so the count after adding is its 1-based index: 2 for the first one
    // added to a new movie.
    addCast(name, path);
    *index = castCount();
    return answer(pellumor::kOk);
}

Result Movie::frameFromLabelOp(const char* label, int32_t* frame) {
    if (Result r = enter("HostMovie.frameFromLabel", label ? label : "(null)")) return poisonOut(frame), answer(r);
    if (!world().checkText(label, "HostMovie.frameFromLabel")) return poisonOut(frame), answer(ErrBadValue);
    const int32_t found = score.frameOfLabel(label);
    if (found == 0) return poisonOut(frame), answer(ErrNotFound);
    *frame = found;
    return answer(pellumor::kOk);
}

Result Movie::labelFromFrameOp(int32_t frame, char* buffer, int32_t maxLength) {
    if (Result r = enter("HostMovie.labelFromFrame", std::to_string(frame)))
        return poisonText(buffer, maxLength), answer(r);
    world().checkInteger(frame, "HostMovie.labelFromFrame");
    // A buffer with no room gets the same answer as a frame out of range. A frame that exists but
    // has no label is no failure: it answers kOk with an empty text.
    if (maxLength < 1 || frame < 1 || frame > score.frameCount())
        return poisonText(buffer, maxLength), answer(ErrNotFound);
    copyText(score.frame(frame).label, buffer, maxLength);
    return answer(pellumor::kOk);
}

Result Movie::setFrameLabelOp(int32_t frame, const char* labelOrNull) {
    if (Result r = enter("HostMovie.setFrameLabel", std::to_string(frame) + " " + (labelOrNull ? labelOrNull : "(null)")))
        return answer(r);
    world().checkInteger(frame, "HostMovie.setFrameLabel");
    // Null is a legal argument here, meaning no label, so only a real pointer goes to checkText.
    if (labelOrNull != nullptr && !world().checkText(labelOrNull, "HostMovie.setFrameLabel"))
        return answer(ErrBadValue);
    // Must come before the assignment, which indexes the score by frame. Labels of other frames
    // are not compared, so two frames can hold the same one.
    if (frame < 1 || frame > score.frameCount()) return answer(ErrNotFound);
    // A null or empty label takes the frame's label away.
    score.frame(frame).label = labelOrNull ? labelOrNull : "";
    return answer(pellumor::kOk);
}

}  // namespace refhost
