// A movie and its score; properties, casts, labels and the stage come with their methods.
#pragma once

#include <map>
#include <string>

#include "host/movie.h"
#include "refhost/handlers.h"
#include "refhost/tracked.h"

namespace refhost {

class Score;
class StageWindow;

class Movie : public HostObject<pellumor::HostMovie> {
public:
    Movie(World& world, const std::string& name);

    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol, pellumor::ScriptValue* out) override {
        return notHosted("HostMovie.getProp", out);
    }
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol, const pellumor::ScriptValue*) override {
        return notHosted("HostMovie.setProp");
    }
    // The movie's own handlers, then the player's put and do (movie_scripts.cpp).
    pellumor::Result PELLUMOR_CALL callHandler(pellumor::Symbol handler, int32_t argCount, pellumor::ScriptValue* args,
                                               pellumor::ScriptValue* result) override;
    pellumor::Result PELLUMOR_CALL getScore(pellumor::HostScore** out) override;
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
        poisonText(buffer, maxLength);
        return notHosted("HostMovie.labelFromFrame");
    }
    pellumor::Result PELLUMOR_CALL setFrameLabel(int32_t, const char*) override {
        return notHosted("HostMovie.setFrameLabel");
    }
    // The handler bound for the sprite in channel (movie_scripts.cpp).
    pellumor::Result PELLUMOR_CALL sendSpriteMessage(int32_t channel, pellumor::Symbol message, int32_t argCount,
                                                     pellumor::ScriptValue* args, pellumor::ScriptValue* result,
                                                     int32_t* handled) override;
    pellumor::Result PELLUMOR_CALL getStageWindow(pellumor::HostStageWindow** out) override;

    Score& score;
    // The window the movie plays in (refhost/movie_stage.cpp).
    StageWindow& stageWindow();

    // Script handlers: the movie's own, and those of the sprite script in each channel.
    HandlerTable handlers;
    std::map<int32_t, HandlerTable> spriteHandlers;
    // The folder the player resolves file names against while this movie is active.
    std::string folder;

private:
    StageWindow* stage_ = nullptr;
};

}  // namespace refhost
