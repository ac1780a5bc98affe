#include "refhost/core/context.h"
#include "refhost/movie/cast.h"
#include "refhost/movie/media.h"
#include "refhost/movie/score.h"

using pellumor::Result;
using pellumor::ScriptValue;
using pellumor::Symbol;

namespace refhost {

Member::Member(Context& world, Cast& cast, int32_t index, Symbol type, const std::string& name)
    : HostObject(world, "HostMember", cast.castName() + "#" + std::to_string(index)),
      cast_(cast),
      index_(index),
      type_(type),
      memberName_(name),
      properties_(world) {
    properties_.define("comments", world.string(""), PropertyBag::Accepts::String);
}

const std::string& Member::typeName() const { return world().symbolName(type_); }

Result Member::getProp(Symbol property, ScriptValue* out) {
    if (Result r = enter("HostMember.getProp", world().symbolName(property))) return poisonOut(out), r;
    world().checkInteger(property, "HostMember.getProp");
    if (removed_) return poisonOut(out), ErrNotFound;
    if (property == world().symbol("name")) return *out = newStringValue(world(), memberName_), pellumor::kOk;
    if (property == world().symbol("type")) return *out = newSymbolValue(world(), type_), pellumor::kOk;
    return properties_.get(property, out);
}

Result Member::setProp(Symbol property, const ScriptValue* value) {
    if (Result r = enter("HostMember.setProp", world().symbolName(property))) return r;
    world().checkInteger(property, "HostMember.setProp");
    if (removed_) return ErrNotFound;
    if (property == world().symbol("type")) return ErrRefused;
    if (property == world().symbol("name")) {
        if (!world().checkValue(value, "HostMember.setProp")) return ErrBadValue;
        const ValueEntry* e = world().store().find(*value);
        if (e == nullptr || e->type != ValueType::String) return ErrBadValue;
        memberName_ = e->text;
        return pellumor::kOk;
    }
    return properties_.set(property, value, "HostMember.setProp");
}

}  // namespace refhost

namespace refhost {

bool Member::isFilmloop() const { return foldCase(typeName()) == "filmloop"; }

Score* Member::loopScore() {
    if (!isFilmloop()) return nullptr;
    if (score_ == nullptr) score_ = &world().make<Score>(name() + " score", 0, Score::Kind::Member);
    return score_;
}

Result Member::getMedia(pellumor::MediaInfo* media) {
    if (Result r = enter("HostMember.getMedia", name())) return poisonOut(media), r;
    const MediaKind kind = mediaKindOf(world(), media, "HostMember.getMedia");
    if (removed_) return poisonOut(media), ErrNotFound;
    std::vector<uint8_t> bytes;
    switch (kind) {
        case MediaKind::Composite:
            if (!composite_) return poisonOut(media), ErrNotFound;
            bytes = *composite_;
            break;
        case MediaKind::Score:
            if (!isFilmloop()) return poisonOut(media), ErrBadValue;
            bytes = loopScore()->toMedia();
            break;
        case MediaKind::Other: return poisonOut(media), ErrBadValue;
    }
    lendMedia(world(), cast_.handles(), media, std::move(bytes), "HostMember.getMedia");
    return pellumor::kOk;
}

Result Member::setMedia(pellumor::MediaInfo* media) {
    const Result injected = enter("HostMember.setMedia", name());
    const MediaKind kind = mediaKindOf(world(), media, "HostMember.setMedia");
    std::vector<uint8_t> bytes;
    const bool taken = takeMedia(cast_.handles(), media, "HostMember.setMedia", &bytes);
    if (injected != pellumor::kOk) return injected;
    if (removed_) return ErrNotFound;
    if (!taken) return ErrBadValue;
    switch (kind) {
        case MediaKind::Composite: composite_ = std::move(bytes); return pellumor::kOk;
        case MediaKind::Score: {
            Score* score = loopScore();
            if (score == nullptr) return ErrBadValue;
            if (score->isOpen() || score->updating()) return ErrRefused;
            return score->fromMedia(bytes) ? pellumor::kOk : ErrBadValue;
        }
        case MediaKind::Other: break;
    }
    return ErrBadValue;
}

Result Member::getScore(pellumor::HostScore** out) {
    if (Result r = enter("HostMember.getScore", name())) return poisonOut(out), r;
    if (removed_) return poisonOut(out), ErrNotFound;
    Score* score = loopScore();
    if (score == nullptr) return poisonOut(out), ErrBadValue;
    return handOut<pellumor::HostScore>(*score, out);
}

}  // namespace refhost
