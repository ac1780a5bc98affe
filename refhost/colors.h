// Palette colours.
#pragma once

#include "host/colors.h"
#include "refhost/tracked.h"

namespace refhost {

// Both conversions answer through notHosted, so no palette is consulted: the colour or index asked
// about is ignored and only the output pointer is passed on.
class Colors : public HostObject<pellumor::HostColors> {
public:
    explicit Colors(World& world) : HostObject(world, "HostColors", "") {}

    pellumor::Result PELLUMOR_CALL indexFromRgb(const pellumor::ColorRgb*, int32_t* index) override {
        return notHosted("HostColors.indexFromRgb", index);
    }
    pellumor::Result PELLUMOR_CALL rgbFromIndex(int32_t, pellumor::ColorRgb* out) override {
        return notHosted("HostColors.rgbFromIndex", out);
    }
};

}  // namespace refhost
