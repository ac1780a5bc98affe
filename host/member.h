// A cast member: properties, media, and the score of a filmloop.
#pragma once

#include "host/forward.h"
#include "host/properties.h"
#include "host/unknown.h"

namespace pellumor {

class HostMember : public Unknown {
public:
    PELLUMOR_PROPERTY_OPERATIONS;
    // The media data filled in is the caller's until a set operation or releaseMedia takes it.
    virtual Result PELLUMOR_CALL getMedia(MediaInfo* media) = 0;
    // Takes the media data over, also when it fails.
    virtual Result PELLUMOR_CALL setMedia(MediaInfo* media) = 0;
    // On success *out holds a reference on the filmloop's score that the caller releases.
    virtual Result PELLUMOR_CALL getScore(HostScore** out) = 0;

protected:
    ~HostMember() = default;
};

}  // namespace pellumor
