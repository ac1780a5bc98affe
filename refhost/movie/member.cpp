/*
 * Answers the module's calls on one cast member: its properties, its media bytes and, for a
 * filmloop, a score of its own. An operation starts with enter, and a non-zero result from it
 * becomes the answer; a removed member then answers ErrNotFound. Properties come from the member's
 * fields first and from the stored bag after. Media pass through mediaKindOf and then lendMedia or
 * takeMedia, using the handles of the member's cast. The media operations and getScoreOp reach a
 * filmloop's score through loopScore, so they work on the same object.
 */
#include "refhost/core/context.h"
#include "refhost/movie/cast.h"
#include "refhost/movie/media.h"
#include "refhost/movie/score.h"

using pellumor::Result;
using pellumor::ScriptValue;
using pellumor::Symbol;

namespace refhost {

// The object's name joins cast and index, so index 3 in a cast called "Internal" gives
// "Internal#3". The type is set here once, and decides which extra properties the bag gets.
Member::Member(Context& world, Cast& cast, int32_t index, Symbol type, const std::string& name)
    : HostObject(world, "HostMember", cast.castName() + "#" + std::to_string(index)),
      cast_(cast),
      index_(index),
      type_(type),
      memberName_(name),
      properties_(world) {
    properties_.define("comments", world.string(""), PropertyBag::Accepts::String);
    // A text or field member holds its text, which the module reads and sets as a string.
    const std::string folded = foldCase(world.symbolName(type));
    if (folded == "text" || folded == "field") properties_.define("text", world.string(""), PropertyBag::Accepts::String);
    // A shape member is a filled rectangle unless told otherwise.
    if (folded == "shape") {
        properties_.define("shapeType", world.symbolValue("rect"), PropertyBag::Accepts::Symbol);
        properties_.define("filled", world.integer(1), PropertyBag::Accepts::Integer);
    }
}

const std::string& Member::typeName() const { return world().symbolName(type_); }

Result Member::getPropOp(Symbol property, ScriptValue* out) {
    // The comma runs poisonOut first and then returns the answer, so a failing call also marks its
    // out value.
    if (Result r = enter("HostMember.getProp", world().symbolName(property))) return poisonOut(out), answer(r);
    world().checkInteger(property, "HostMember.getProp");
    if (removed_) return poisonOut(out), answer(ErrNotFound);
    // "name" and "type" are answered before the bag is asked, so a stored property of either name
    // would be hidden.
    if (property == world().symbol("name")) return *out = newStringValue(world(), memberName_), answer(pellumor::kOk);
    if (property == world().symbol("type")) return *out = newSymbolValue(world(), type_), answer(pellumor::kOk);
    return answer(properties_.get(property, out));
}

Result Member::setPropOp(Symbol property, const ScriptValue* value) {
    if (Result r = enter("HostMember.setProp", world().symbolName(property))) return answer(r);
    world().checkInteger(property, "HostMember.setProp");
    if (removed_) return answer(ErrNotFound);
    if (property == world().symbol("type")) return answer(ErrRefused);
    if (property == world().symbol("name")) {
        // This check has to precede the lookup, which dereferences value.
        if (!world().checkValue(value, "HostMember.setProp")) return answer(ErrBadValue);
        const ValueEntry* e = world().store().find(*value);
        // Only a string value renames the member; on failure the old name stays. An empty string
        // is accepted, and other members' names are not compared.
        if (e == nullptr || e->type != ValueType::String) return answer(ErrBadValue);
        memberName_ = e->text;
        return answer(pellumor::kOk);
    }
    return answer(properties_.set(property, value, "HostMember.setProp"));
}

}  // namespace refhost

namespace refhost {

// Folding lets a type spelled "filmLoop" match too.
bool Member::isFilmloop() const { return foldCase(typeName()) == "filmloop"; }

Score* Member::loopScore() {
    if (!isFilmloop()) return nullptr;
    // Made once and kept in score_, so later calls get the same score with whatever frames it has
    // gained.
    if (score_ == nullptr) score_ = &world().make<Score>(name() + " score", 0, Score::Kind::Member);
    return score_;
}

Result Member::getMediaOp(pellumor::MediaInfo* media) {
    if (Result r = enter("HostMember.getMedia", name())) return poisonOut(media), answer(r);
    const MediaKind kind = mediaKindOf(world(), media, "HostMember.getMedia");
    if (removed_) return poisonOut(media), answer(ErrNotFound);
    std::vector<uint8_t> bytes;
    switch (kind) {
        case MediaKind::Composite:
            if (!composite_) return poisonOut(media), answer(ErrNotFound);
            // A copy, because the bytes are moved into the record below while the member keeps its
            // own.
            bytes = *composite_;
            break;
        case MediaKind::Score:
            if (!isFilmloop()) return poisonOut(media), answer(ErrBadValue);
            // A filmloop whose score was never wanted gets one here, and so answers with a score
            // of no frames, not with ErrNotFound.
            bytes = loopScore()->toMedia();
            break;
        case MediaKind::Other: return poisonOut(media), answer(ErrBadValue);
    }
    lendMedia(world(), cast_.handles(), media, std::move(bytes), "HostMember.getMedia");
    return answer(pellumor::kOk);
}

Result Member::setMediaOp(pellumor::MediaInfo* media) {
    // The result is held back, not returned at once: the data must be taken over first, even when
    // the call is going to fail.
    const Result injected = enter("HostMember.setMedia", name());
    const MediaKind kind = mediaKindOf(world(), media, "HostMember.setMedia");
    std::vector<uint8_t> bytes;
    const bool taken = takeMedia(cast_.handles(), media, "HostMember.setMedia", &bytes);
    if (injected != pellumor::kOk) return answer(injected);
    if (removed_) return answer(ErrNotFound);
    if (!taken) return answer(ErrBadValue);
    switch (kind) {
        case MediaKind::Composite: composite_ = std::move(bytes); return answer(pellumor::kOk);
        case MediaKind::Score: {
            Score* score = loopScore();
            if (score == nullptr) return answer(ErrBadValue);
            // Tested before fromMedia, so a refused block leaves the score as it was, though its
            // data is already taken.
            if (score->isOpen() || score->updating()) return answer(ErrRefused);
            return answer(score->fromMedia(bytes) ? pellumor::kOk : ErrBadValue);
        }
        case MediaKind::Other: break;
    }
    return answer(ErrBadValue);
}

Result Member::getScoreOp(pellumor::HostScore** out) {
    if (Result r = enter("HostMember.getScore", name())) return poisonOut(out), answer(r);
    if (removed_) return poisonOut(out), answer(ErrNotFound);
    Score* score = loopScore();
    if (score == nullptr) return poisonOut(out), answer(ErrBadValue);
    return answer(handOut<pellumor::HostScore>(*score, out));
}

}  // namespace refhost
