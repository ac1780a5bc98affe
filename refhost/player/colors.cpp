/*
 * Turns colours into palette indices and back through the palette member, read afresh at each
 * call, so a changed palette counts at once. Both operations report to enter first and return
 * through answer.
 */
#include "refhost/player/colors.h"

#include <string>

#include "refhost/core/context.h"

namespace refhost {

pellumor::Result Colors::indexFromRgbOp(const pellumor::ColorRgb* rgb, int32_t* index) {
    const std::string detail = std::to_string(rgb->red) + " " + std::to_string(rgb->green) + " " + std::to_string(rgb->blue);
    if (pellumor::Result r = enter("HostColors.indexFromRgb", detail)) return poisonOut(index), answer(r);
    *index = nearestIndex(palette, *rgb);
    return answer(pellumor::kOk);
}

pellumor::Result Colors::rgbFromIndexOp(int32_t index, pellumor::ColorRgb* out) {
    if (pellumor::Result r = enter("HostColors.rgbFromIndex", std::to_string(index))) return poisonOut(out), answer(r);
    world().checkInteger(index, "HostColors.rgbFromIndex");
    // Tested before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int32_t>(palette.size())) return poisonOut(out), answer(ErrNotFound);
    *out = palette[static_cast<size_t>(index)];
    return answer(pellumor::kOk);
}

}  // namespace refhost
