// A movie: properties, score, casts, labels, sprite messages and the stage.
#pragma once

#include "host/forward.h"
#include "host/properties.h"
#include "host/unknown.h"

namespace pellumor {

class HostMovie : public Unknown {
public:
    PELLUMOR_PROPERTY_OPERATIONS;
    virtual Result PELLUMOR_CALL callHandler(Symbol handler, int32_t argCount, ScriptValue* args,
                                             ScriptValue* result) = 0;
    // On success *out holds a reference on the movie's score that the caller releases.
    virtual Result PELLUMOR_CALL getScore(HostScore** out) = 0;
    // The media data filled in is the caller's until a set operation or releaseMedia takes it.
    virtual Result PELLUMOR_CALL getScoreMedia(MediaInfo* media) = 0;
    // Takes the media data over, also when it fails.
    virtual Result PELLUMOR_CALL setScoreMedia(MediaInfo* media) = 0;
    virtual Result PELLUMOR_CALL getCastCount(int32_t* out) = 0;
    // On success *out holds a reference on the cast that the caller releases.
    virtual Result PELLUMOR_CALL getCast(int32_t index, HostCast** out) = 0;
    // On success *out holds a reference on the cast that the caller releases.
    virtual Result PELLUMOR_CALL getCastByName(const char* name, HostCast** out) = 0;
    virtual Result PELLUMOR_CALL addExternalCast(const char* name, const char* path, int32_t* index) = 0;
    virtual Result PELLUMOR_CALL frameFromLabel(const char* label, int32_t* frame) = 0;
    virtual Result PELLUMOR_CALL labelFromFrame(int32_t frame, char* buffer, int32_t maxLength) = 0;
    virtual Result PELLUMOR_CALL setFrameLabel(int32_t frame, const char* labelOrNull) = 0;
    // On success *result is the caller's value.
    virtual Result PELLUMOR_CALL sendSpriteMessage(int32_t channel, Symbol message, int32_t argCount,
                                                   ScriptValue* args, ScriptValue* result,
                                                   int32_t* handled) = 0;
    // On success *out holds a reference on the stage window that the caller releases.
    virtual Result PELLUMOR_CALL getStageWindow(HostStageWindow** out) = 0;

protected:
    ~HostMovie() = default;
};

}  // namespace pellumor
