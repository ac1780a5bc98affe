// Palette colours.
#pragma once

#include "host/forward.h"
#include "host/records.h"
#include "host/unknown.h"

namespace pellumor {

// Table order matters: query, addRef and release come first, then indexFromRgb, then rgbFromIndex;
// reordering them would misdirect a host's calls.
class HostColors : public Unknown {
public:
    virtual Result PELLUMOR_CALL indexFromRgb(const ColorRgb* rgb, int32_t* index) = 0;
    virtual Result PELLUMOR_CALL rgbFromIndex(int32_t index, ColorRgb* out) = 0;

protected:
    ~HostColors() = default;
};

}  // namespace pellumor
