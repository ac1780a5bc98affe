// Member references as values, and media records: which label and format pairs this host
// gives and takes, and the ownership of the media data that travels in a record.
#pragma once

#include <vector>

#include "host/media.h"
#include "refhost/core/handles.h"
#include "refhost/core/tracked.h"

namespace refhost {

// What a media record names. Labels and formats are symbols, so without regard to case.
enum class MediaKind {
    Composite,  // "Composite" in "moaHandle": a member's bytes
    Score,      // "score" in "moahandle": a whole score, serialised
    Other,      // refused with ErrBadValue
};

// hostWord of every record that newMediaInfo filled.
constexpr int32_t kMediaRecordMark = 0x4D454449;

class Media : public HostObject<pellumor::HostMedia> {
public:
    Media(Context& world, Handles& handles) : HostObject(world, "HostMedia", ""), handles_(handles) {}

    pellumor::Result PELLUMOR_CALL memberRefToValue(const pellumor::MemberRef* a0, pellumor::ScriptValue* a1) override {
        return guarded([&] { return memberRefToValueOp(a0, a1); });
    }
    pellumor::Result memberRefToValueOp(const pellumor::MemberRef* ref, pellumor::ScriptValue* out);
    pellumor::Result PELLUMOR_CALL newMediaInfo(pellumor::Symbol a0, pellumor::Symbol a1, void* a2, int32_t a3, int32_t a4, pellumor::MediaInfo* a5) override {
        return guarded([&] { return newMediaInfoOp(a0, a1, a2, a3, a4, a5); });
    }
    pellumor::Result newMediaInfoOp(pellumor::Symbol label, pellumor::Symbol format, void* data, int32_t a, int32_t b, pellumor::MediaInfo* out);
    pellumor::Result PELLUMOR_CALL releaseMedia(pellumor::MediaInfo* a0) override {
        return guarded([&] { return releaseMediaOp(a0); });
    }
    pellumor::Result releaseMediaOp(pellumor::MediaInfo* media);

private:
    Handles& handles_;
};

// Checks a record the module passes to op (a null record, one that newMediaInfo did not fill, a
// poisoned label or format are findings) and tells what it names; Other when it is unusable.
MediaKind mediaKindOf(Context& world, const pellumor::MediaInfo* media, const char* op);

// The get side of an operation: lends bytes to the module in the record's data. A record that
// already carries data would lose it, which is a finding.
void lendMedia(Context& world, Handles& handles, pellumor::MediaInfo* media, std::vector<uint8_t> bytes,
               const char* op);

// The set side: takes the record's data over (whatever the operation then answers) into
// *bytes. False when there was no handle of the module's to take.
bool takeMedia(Handles& handles, pellumor::MediaInfo* media, const char* op, std::vector<uint8_t>* bytes);

}  // namespace refhost
