// A score of frames and sprite channels, and one sprite in it.
#pragma once

#include "host/forward.h"
#include "host/properties.h"
#include "host/unknown.h"

namespace pellumor {

class HostScore : public Unknown {
public:
    virtual Result PELLUMOR_CALL setCurrentFrame(int32_t frame) = 0;
    // On success *out holds a reference on the sprite that the caller releases.
    virtual Result PELLUMOR_CALL getSprite(int32_t channel, HostSprite** out) = 0;
    virtual Result PELLUMOR_CALL beginUpdate() = 0;
    // Stores the current frame's changes and makes the next frame current.
    virtual Result PELLUMOR_CALL updateFrame() = 0;
    virtual Result PELLUMOR_CALL endUpdate() = 0;
    virtual Result PELLUMOR_CALL openScore() = 0;
    virtual Result PELLUMOR_CALL closeScore() = 0;

protected:
    ~HostScore() = default;
};

class HostSprite : public Unknown {
public:
    PELLUMOR_PROPERTY_OPERATIONS;

protected:
    ~HostSprite() = default;
};

}  // namespace pellumor
