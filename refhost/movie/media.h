// Member references as values and media records.
#pragma once

#include "host/media.h"
#include "refhost/core/tracked.h"

namespace refhost {

class Media : public HostObject<pellumor::HostMedia> {
public:
    explicit Media(Context& world) : HostObject(world, "HostMedia", "") {}

    pellumor::Result PELLUMOR_CALL memberRefToValue(const pellumor::MemberRef*, pellumor::ScriptValue* out) override {
        return notHosted("HostMedia.memberRefToValue", out);
    }
    pellumor::Result PELLUMOR_CALL newMediaInfo(pellumor::Symbol, pellumor::Symbol, void*, int32_t, int32_t,
                                                pellumor::MediaInfo* out) override {
        return notHosted("HostMedia.newMediaInfo", out);
    }
    pellumor::Result PELLUMOR_CALL releaseMedia(pellumor::MediaInfo*) override {
        return notHosted("HostMedia.releaseMedia");
    }
};

}  // namespace refhost
