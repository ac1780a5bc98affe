// Member references as values, and media records.
#pragma once

#include "host/forward.h"
#include "host/records.h"
#include "host/unknown.h"

namespace pellumor {

class HostMedia : public Unknown {
public:
    // *out is the caller's value.
    virtual Result PELLUMOR_CALL memberRefToValue(const MemberRef* ref, ScriptValue* out) = 0;
    // Writes label, format, data, a to extra1 and b to extra2; hostWord is the host's.
    virtual Result PELLUMOR_CALL newMediaInfo(Symbol label, Symbol format, void* data, int32_t a,
                                              int32_t b, MediaInfo* out) = 0;
    // Gives back media data that a get operation filled in.
    virtual Result PELLUMOR_CALL releaseMedia(MediaInfo* media) = 0;

protected:
    ~HostMedia() = default;
};

}  // namespace pellumor
