/*
 * Turns member references into script values and manages media records, from filling to release.
 * newMediaInfoOp stamps a record with a mark, and mediaKindOf later looks for that mark before it
 * reads the label and format. lendMedia and takeMedia then move the data between host and module
 * through the handles. Members use these three helpers for their own getMedia and setMedia.
 */
#include "refhost/movie/media.h"

#include "refhost/core/context.h"

using pellumor::MediaInfo;
using pellumor::Result;
using pellumor::ScriptValue;

namespace refhost {

Result Media::memberRefToValueOp(const pellumor::MemberRef* ref, ScriptValue* out) {
    if (Result r = enter("HostMedia.memberRefToValue",
                         ref ? std::to_string(ref->castIndex) + " " + std::to_string(ref->memberIndex) : "(null)"))
        return poisonOut(out), answer(r);
    if (ref == nullptr) {
        world().problem("HostMedia.memberRefToValue was given no member reference");
        return poisonOut(out), answer(ErrBadValue);
    }
    world().checkInteger(ref->castIndex, "HostMedia.memberRefToValue");
    world().checkInteger(ref->memberIndex, "HostMedia.memberRefToValue");
    // The reference is copied into the value as it stands. Whether such a cast or member exists is
    // not checked here.
    ValueEntry e;
    e.type = ValueType::MemberRef;
    e.ref = *ref;
    *out = world().store().make(std::move(e));
    return answer(pellumor::kOk);
}

// Stores data and the two numbers unexamined. The mark goes in last, as hostWord, and lets
// mediaKindOf recognise the record.
Result Media::newMediaInfoOp(pellumor::Symbol label, pellumor::Symbol format, void* data, int32_t a, int32_t b,
                           MediaInfo* out) {
    if (Result r = enter("HostMedia.newMediaInfo", world().symbolName(label) + " " + world().symbolName(format)))
        return poisonOut(out), answer(r);
    world().checkInteger(label, "HostMedia.newMediaInfo");
    world().checkInteger(format, "HostMedia.newMediaInfo");
    if (out == nullptr) {
        world().problem("HostMedia.newMediaInfo was given no record to fill");
        return answer(ErrBadValue);
    }
    *out = {label, format, data, a, b, kMediaRecordMark};
    return answer(pellumor::kOk);
}

// The data is given back whatever the answer, as a disposed handle is gone.
Result Media::releaseMediaOp(MediaInfo* media) {
    const Result injected = enter("HostMedia.releaseMedia");
    // Called for its findings alone. The kind is dropped, so data in a record of kind Other is
    // given back too.
    mediaKindOf(world(), media, "HostMedia.releaseMedia");
    if (media != nullptr) handles_.giveBack(media->mediaData, "HostMedia.releaseMedia");
    // A null record is reported above but does not change the answer, which is whatever enter
    // gave.
    return answer(injected);
}

MediaKind mediaKindOf(Context& world, const MediaInfo* media, const char* op) {
    if (media == nullptr) {
        world.problem(std::string(op) + " was given no media record");
        return MediaKind::Other;
    }
    // Tested before label and format are read, as they mean nothing in a record that was not
    // filled.
    if (media->hostWord != kMediaRecordMark) {
        world.problem(std::string(op) + " was given a media record that newMediaInfo did not fill");
        return MediaKind::Other;
    }
    world.checkInteger(media->label, op);
    world.checkInteger(media->format, op);
    const pellumor::Symbol handle = world.symbol("moaHandle");
    // The format decides first: a "score" label in another format is Other.
    if (media->format != handle) return MediaKind::Other;
    if (media->label == world.symbol("Composite")) return MediaKind::Composite;
    if (media->label == world.symbol("score")) return MediaKind::Score;
    return MediaKind::Other;
}

void lendMedia(Context& world, Handles& handles, MediaInfo* media, std::vector<uint8_t> bytes, const char* op) {
    // Reported, yet the lending goes on and overwrites the old pointer. The record must not be
    // null; getMedia makes sure of that by turning away kind Other beforehand.
    if (media->mediaData != nullptr)
        world.problem(std::string(op) + " was given a record that holds media data already, which it would lose");
    media->mediaData = handles.lend(std::move(bytes));
}

bool takeMedia(Handles& handles, MediaInfo* media, const char* op, std::vector<uint8_t>* bytes) {
    // setMedia gets here even when mediaKindOf has already reported a null record, so null is
    // answered quietly.
    if (media == nullptr) return false;
    return handles.take(media->mediaData, op, bytes);
}

}  // namespace refhost
