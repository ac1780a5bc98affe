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

Movie::Movie(Context& world, const std::string& name, Handles& handles)
    : HostObject(world, "HostMovie", name), score(world.make<Score>(name)), handles_(handles), properties_(world) {
    properties_.define("stageColor", world.integer(0), PropertyBag::Accepts::Integer);
    addCast("Internal");
}

Cast& Movie::addCast(const std::string& name, const std::string& path) {
    Cast& made = world().make<Cast>(handles_, name, path);
    casts_.push_back(&made);
    return made;
}

int32_t Movie::indexOfCast(const Cast& wanted) const {
    for (size_t i = 0; i < casts_.size(); ++i)
        if (casts_[i] == &wanted) return static_cast<int32_t>(i + 1);
    return 0;
}

Result Movie::getScore(pellumor::HostScore** out) {
    if (pellumor::Result r = enter("HostMovie.getScore", name())) return poisonOut(out), r;
    return handOut<pellumor::HostScore>(score, out);
}

Result Movie::getScoreMedia(pellumor::MediaInfo* media) {
    if (Result r = enter("HostMovie.getScoreMedia", name())) return poisonOut(media), r;
    if (mediaKindOf(world(), media, "HostMovie.getScoreMedia") != MediaKind::Score)
        return poisonOut(media), ErrBadValue;
    lendMedia(world(), handles_, media, score.toMedia(), "HostMovie.getScoreMedia");
    return pellumor::kOk;
}

Result Movie::setScoreMedia(pellumor::MediaInfo* media) {
    const Result injected = enter("HostMovie.setScoreMedia", name());
    const MediaKind kind = mediaKindOf(world(), media, "HostMovie.setScoreMedia");
    std::vector<uint8_t> block;
    const bool taken = takeMedia(handles_, media, "HostMovie.setScoreMedia", &block);
    if (injected != pellumor::kOk) return injected;
    if (!taken || kind != MediaKind::Score) return ErrBadValue;
    if (score.updating() || score.isOpen()) return ErrRefused;
    return score.fromMedia(block) ? pellumor::kOk : ErrBadValue;
}

Result Movie::getProp(Symbol property, ScriptValue* out) {
    if (Result r = enter("HostMovie.getProp", world().symbolName(property))) return poisonOut(out), r;
    world().checkInteger(property, "HostMovie.getProp");
    if (property == world().symbol("frame")) return *out = newIntegerValue(world(), playhead_), pellumor::kOk;
    if (property == world().symbol("lastFrame"))
        return *out = newIntegerValue(world(), score.frameCount()), pellumor::kOk;
    if (property == world().symbol("movieName")) return *out = newStringValue(world(), name()), pellumor::kOk;
    return properties_.get(property, out);
}

Result Movie::setProp(Symbol property, const ScriptValue* value) {
    if (Result r = enter("HostMovie.setProp", world().symbolName(property))) return r;
    world().checkInteger(property, "HostMovie.setProp");
    if (property == world().symbol("lastFrame") || property == world().symbol("movieName")) return ErrRefused;
    if (property == world().symbol("frame")) {
        if (!world().checkValue(value, "HostMovie.setProp")) return ErrBadValue;
        const ValueEntry* e = world().store().find(*value);
        if (e == nullptr || e->type != ValueType::Integer) return ErrBadValue;
        if (e->integer < 1 || e->integer > score.frameCount()) return ErrRefused;
        playhead_ = e->integer;
        return pellumor::kOk;
    }
    return properties_.set(property, value, "HostMovie.setProp");
}

Result Movie::getCastCount(int32_t* out) {
    if (Result r = enter("HostMovie.getCastCount")) return poisonOut(out), r;
    *out = castCount();
    return pellumor::kOk;
}

Result Movie::getCast(int32_t index, pellumor::HostCast** out) {
    if (Result r = enter("HostMovie.getCast", std::to_string(index))) return poisonOut(out), r;
    world().checkInteger(index, "HostMovie.getCast");
    if (index < 1 || index > castCount()) return poisonOut(out), ErrNotFound;
    return handOut<pellumor::HostCast>(cast(index), out);
}

Result Movie::getCastByName(const char* name, pellumor::HostCast** out) {
    if (Result r = enter("HostMovie.getCastByName", name ? name : "(null)")) return poisonOut(out), r;
    if (!world().checkText(name, "HostMovie.getCastByName")) return poisonOut(out), ErrBadValue;
    const std::string wanted = foldCase(name);
    for (Cast* candidate : casts_)
        if (!wanted.empty() && foldCase(candidate->castName()) == wanted)
            return handOut<pellumor::HostCast>(*candidate, out);
    return poisonOut(out), ErrNotFound;
}

Result Movie::addExternalCast(const char* name, const char* path, int32_t* index) {
    if (Result r = enter("HostMovie.addExternalCast", std::string(name ? name : "(null)") + " " + (path ? path : "(null)")))
        return poisonOut(index), r;
    if (!world().checkText(name, "HostMovie.addExternalCast") || !world().checkText(path, "HostMovie.addExternalCast"))
        return poisonOut(index), ErrBadValue;
    const std::string folded = foldCase(name);
    if (folded.empty() || path[0] == '\0') return poisonOut(index), ErrRefused;
    for (const Cast* existing : casts_)
        if (foldCase(existing->castName()) == folded) return poisonOut(index), ErrRefused;
    addCast(name, path);
    *index = castCount();
    return pellumor::kOk;
}

Result Movie::frameFromLabel(const char* label, int32_t* frame) {
    if (Result r = enter("HostMovie.frameFromLabel", label ? label : "(null)")) return poisonOut(frame), r;
    if (!world().checkText(label, "HostMovie.frameFromLabel")) return poisonOut(frame), ErrBadValue;
    const int32_t found = score.frameOfLabel(label);
    if (found == 0) return poisonOut(frame), ErrNotFound;
    *frame = found;
    return pellumor::kOk;
}

Result Movie::labelFromFrame(int32_t frame, char* buffer, int32_t maxLength) {
    if (Result r = enter("HostMovie.labelFromFrame", std::to_string(frame))) return poisonText(buffer, maxLength), r;
    world().checkInteger(frame, "HostMovie.labelFromFrame");
    if (maxLength < 1 || frame < 1 || frame > score.frameCount()) return poisonText(buffer, maxLength), ErrNotFound;
    copyText(score.frame(frame).label, buffer, maxLength);
    return pellumor::kOk;
}

Result Movie::setFrameLabel(int32_t frame, const char* labelOrNull) {
    if (Result r = enter("HostMovie.setFrameLabel", std::to_string(frame) + " " + (labelOrNull ? labelOrNull : "(null)")))
        return r;
    world().checkInteger(frame, "HostMovie.setFrameLabel");
    if (labelOrNull != nullptr && !world().checkText(labelOrNull, "HostMovie.setFrameLabel")) return ErrBadValue;
    if (frame < 1 || frame > score.frameCount()) return ErrNotFound;
    // A null or empty label takes the frame's label away.
    score.frame(frame).label = labelOrNull ? labelOrNull : "";
    return pellumor::kOk;
}

}  // namespace refhost
