// Palette colours over a real 256-colour palette.
#pragma once

#include "host/colors.h"
#include "refhost/core/tracked.h"
#include "refhost/player/palette.h"

namespace refhost {

class Colors : public HostObject<pellumor::HostColors> {
public:
    explicit Colors(Context& world) : HostObject(world, "HostColors", ""), palette(standardPalette()) {}

    // The nearest entry; always succeeds.
    pellumor::Result PELLUMOR_CALL indexFromRgb(const pellumor::ColorRgb* a0, int32_t* a1) override {
        return guarded([&] { return indexFromRgbOp(a0, a1); });
    }
    pellumor::Result indexFromRgbOp(const pellumor::ColorRgb* rgb, int32_t* index);
    // Indices 0 to 255; any other answers ErrNotFound.
    pellumor::Result PELLUMOR_CALL rgbFromIndex(int32_t a0, pellumor::ColorRgb* a1) override {
        return guarded([&] { return rgbFromIndexOp(a0, a1); });
    }
    pellumor::Result rgbFromIndexOp(int32_t index, pellumor::ColorRgb* out);

    // The palette in use; a test may change it.
    Palette palette;
};

}  // namespace refhost
