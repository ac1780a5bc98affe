// A movie: its properties, score, casts in order and frame labels; handlers, score media,
// sprite messages and the stage come with their methods.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/movie.h"
#include "refhost/core/tracked.h"
#include "refhost/values/handlers.h"
#include "refhost/values/property_bag.h"

namespace refhost {

class Cast;
class Handles;
class Score;
class StageWindow;

class Movie : public HostObject<pellumor::HostMovie> {
public:
    // Score media and the casts' members' media travel in handles.
    Movie(Context& world, const std::string& name, Handles& handles);

    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol a0, pellumor::ScriptValue* a1) override {
        return guarded([&] { return getPropOp(a0, a1); });
    }
    pellumor::Result getPropOp(pellumor::Symbol property, pellumor::ScriptValue* out);
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol a0, const pellumor::ScriptValue* a1) override {
        return guarded([&] { return setPropOp(a0, a1); });
    }
    pellumor::Result setPropOp(pellumor::Symbol property, const pellumor::ScriptValue* value);
    // The movie's own handlers, then the player's put and do (movie_scripts.cpp).
    pellumor::Result PELLUMOR_CALL callHandler(pellumor::Symbol a0, int32_t a1, pellumor::ScriptValue* a2, pellumor::ScriptValue* a3) override {
        return guarded([&] { return callHandlerOp(a0, a1, a2, a3); });
    }
    pellumor::Result callHandlerOp(pellumor::Symbol handler, int32_t argCount, pellumor::ScriptValue* args, pellumor::ScriptValue* result);
    pellumor::Result PELLUMOR_CALL getScore(pellumor::HostScore** a0) override {
        return guarded([&] { return getScoreOp(a0); });
    }
    pellumor::Result getScoreOp(pellumor::HostScore** out);
    // "score" in "moahandle" alone (other pairs ErrBadValue): the score as one block. The set
    // takes the data over whatever it answers; it is refused (ErrRefused) during an update or
    // while the score is open, and a block that is no score is ErrBadValue.
    pellumor::Result PELLUMOR_CALL getScoreMedia(pellumor::MediaInfo* a0) override {
        return guarded([&] { return getScoreMediaOp(a0); });
    }
    pellumor::Result getScoreMediaOp(pellumor::MediaInfo* media);
    pellumor::Result PELLUMOR_CALL setScoreMedia(pellumor::MediaInfo* a0) override {
        return guarded([&] { return setScoreMediaOp(a0); });
    }
    pellumor::Result setScoreMediaOp(pellumor::MediaInfo* media);
    pellumor::Result PELLUMOR_CALL getCastCount(int32_t* a0) override {
        return guarded([&] { return getCastCountOp(a0); });
    }
    pellumor::Result getCastCountOp(int32_t* out);
    pellumor::Result PELLUMOR_CALL getCast(int32_t a0, pellumor::HostCast** a1) override {
        return guarded([&] { return getCastOp(a0, a1); });
    }
    pellumor::Result getCastOp(int32_t index, pellumor::HostCast** out);
    pellumor::Result PELLUMOR_CALL getCastByName(const char* a0, pellumor::HostCast** a1) override {
        return guarded([&] { return getCastByNameOp(a0, a1); });
    }
    pellumor::Result getCastByNameOp(const char* name, pellumor::HostCast** out);
    pellumor::Result PELLUMOR_CALL addExternalCast(const char* a0, const char* a1, int32_t* a2) override {
        return guarded([&] { return addExternalCastOp(a0, a1, a2); });
    }
    pellumor::Result addExternalCastOp(const char* name, const char* path, int32_t* index);
    pellumor::Result PELLUMOR_CALL frameFromLabel(const char* a0, int32_t* a1) override {
        return guarded([&] { return frameFromLabelOp(a0, a1); });
    }
    pellumor::Result frameFromLabelOp(const char* label, int32_t* frame);
    pellumor::Result PELLUMOR_CALL labelFromFrame(int32_t a0, char* a1, int32_t a2) override {
        return guarded([&] { return labelFromFrameOp(a0, a1, a2); });
    }
    pellumor::Result labelFromFrameOp(int32_t frame, char* buffer, int32_t maxLength);
    pellumor::Result PELLUMOR_CALL setFrameLabel(int32_t a0, const char* a1) override {
        return guarded([&] { return setFrameLabelOp(a0, a1); });
    }
    pellumor::Result setFrameLabelOp(int32_t frame, const char* labelOrNull);
    // The handler bound for the sprite in channel (movie_scripts.cpp).
    pellumor::Result PELLUMOR_CALL sendSpriteMessage(int32_t a0, pellumor::Symbol a1, int32_t a2, pellumor::ScriptValue* a3, pellumor::ScriptValue* a4, int32_t* a5) override {
        return guarded([&] { return sendSpriteMessageOp(a0, a1, a2, a3, a4, a5); });
    }
    pellumor::Result sendSpriteMessageOp(int32_t channel, pellumor::Symbol message, int32_t argCount, pellumor::ScriptValue* args, pellumor::ScriptValue* result, int32_t* handled);
    pellumor::Result PELLUMOR_CALL getStageWindow(pellumor::HostStageWindow** a0) override {
        return guarded([&] { return getStageWindowOp(a0); });
    }
    pellumor::Result getStageWindowOp(pellumor::HostStageWindow** out);

    Score& score;

    // Host side: the casts in order (the movie starts with one internal cast, "Internal"),
    // the playhead ("frame") and the stored properties.
    Cast& addCast(const std::string& name, const std::string& path = {});
    Cast& cast(int32_t index) const { return *casts_.at(static_cast<size_t>(index) - 1); }
    int32_t castCount() const { return static_cast<int32_t>(casts_.size()); }
    // The 1-based position of wanted in this movie, 0 when it is none of its casts.
    int32_t indexOfCast(const Cast& wanted) const;
    int32_t playhead() const { return playhead_; }
    void setPlayhead(int32_t frame) { playhead_ = frame; }
    PropertyBag& properties() { return properties_; }
    // The window the movie plays in (refhost/movie_stage.cpp).
    StageWindow& stageWindow();

    // Script handlers: the movie's own, and those of the sprite script in each channel.
    HandlerTable handlers;
    std::map<int32_t, HandlerTable> spriteHandlers;
    // The folder the player resolves file names against while this movie is active.
    std::string folder;
    // Set by whoever makes the movie: the handlers looked up after the movie's own (the
    // player's put and do), and the native window a new stage window shows (0 when unset).
    const HandlerTable* builtIns = nullptr;
    std::function<uint32_t()> newNativeWindow;

private:
    Handles& handles_;
    // The first cast of each folded name, kept as casts are added and made again after a
    // rename (found by name in constant time: a movie may gain a hundred thousand casts).
    Cast* castNamed(const std::string& folded);
    std::vector<Cast*> casts_;
    std::unordered_map<std::string, Cast*> byName_;
    size_t namesIndexed_ = 0;
    uint64_t renamesIndexed_ = 0;
    int32_t playhead_ = 1;
    PropertyBag properties_;
    StageWindow* stage_ = nullptr;
};

}  // namespace refhost
