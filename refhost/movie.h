// A movie and its score; properties, casts, labels and the stage come with their methods.
#pragma once

#include "host/movie.h"
#include "refhost/tracked.h"

namespace refhost {

// A forward declaration is enough here, as the class holds a reference; movie.cpp includes the
// full type to make the score and hand it out.
class Score;

// Of the interface methods overridden here, getScore is the one that does work. The rest answer
// through notHosted under their own operation name, so a call to one can be told from a call to
// another.
class Movie : public HostObject<pellumor::HostMovie> {
public:
    // Makes the score as well, under the movie's name, so getScore has one to hand out from the
    // start.
    Movie(World& world, const std::string& name);

    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol, pellumor::ScriptValue* out) override {
        return notHosted("HostMovie.getProp", out);
    }
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol, const pellumor::ScriptValue*) override {
        return notHosted("HostMovie.setProp");
    }
    pellumor::Result PELLUMOR_CALL callHandler(pellumor::Symbol, int32_t, pellumor::ScriptValue*,
                                               pellumor::ScriptValue*) override {
        return notHosted("HostMovie.callHandler");
    }
    pellumor::Result PELLUMOR_CALL getScore(pellumor::HostScore** out) override;
    // The record is an output here and goes to notHosted with the name; setScoreMedia takes its
    // record as input and passes the name alone.
    pellumor::Result PELLUMOR_CALL getScoreMedia(pellumor::MediaInfo* media) override {
        return notHosted("HostMovie.getScoreMedia", media);
    }
    pellumor::Result PELLUMOR_CALL setScoreMedia(pellumor::MediaInfo*) override {
        return notHosted("HostMovie.setScoreMedia");
    }
    pellumor::Result PELLUMOR_CALL getCastCount(int32_t* out) override { return notHosted("HostMovie.getCastCount", out); }
    pellumor::Result PELLUMOR_CALL getCast(int32_t, pellumor::HostCast** out) override {
        return notHosted("HostMovie.getCast", out);
    }
    pellumor::Result PELLUMOR_CALL getCastByName(const char*, pellumor::HostCast** out) override {
        return notHosted("HostMovie.getCastByName", out);
    }
    pellumor::Result PELLUMOR_CALL addExternalCast(const char*, const char*, int32_t* index) override {
        return notHosted("HostMovie.addExternalCast", index);
    }
    pellumor::Result PELLUMOR_CALL frameFromLabel(const char*, int32_t* frame) override {
        return notHosted("HostMovie.frameFromLabel", frame);
    }
    pellumor::Result PELLUMOR_CALL labelFromFrame(int32_t, char* buffer, int32_t maxLength) override {
        // A text output needs its length as well as its pointer, so the buffer is poisoned here
        // and notHosted gets just the name.
        poisonText(buffer, maxLength);
        return notHosted("HostMovie.labelFromFrame");
    }
    pellumor::Result PELLUMOR_CALL setFrameLabel(int32_t, const char*) override {
        return notHosted("HostMovie.setFrameLabel");
    }
    // There are two outputs, result and handled, and both go to notHosted.
    pellumor::Result PELLUMOR_CALL sendSpriteMessage(int32_t, pellumor::Symbol, int32_t, pellumor::ScriptValue*,
                                                     pellumor::ScriptValue* result, int32_t* handled) override {
        return notHosted("HostMovie.sendSpriteMessage", result, handled);
    }
    pellumor::Result PELLUMOR_CALL getStageWindow(pellumor::HostStageWindow** out) override {
        return notHosted("HostMovie.getStageWindow", out);
    }

    // Bound in the constructor and fixed for the movie's life. The world makes the object and this
    // class does not delete it.
    Score& score;
};

}  // namespace refhost
