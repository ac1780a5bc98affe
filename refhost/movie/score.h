// A score of frames with labels and sprite channels, and the sprites of its channels.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/score.h"
#include "refhost/core/tracked.h"
#include "refhost/values/property_bag.h"

namespace refhost {

class Sprite;

class Score : public HostObject<pellumor::HostScore> {
public:
    struct Frame {
        std::string label;
        // Channels that hold anything but the defaults.
        std::map<int32_t, PropertyBag> channels;
    };

    Score(Context& world, const std::string& name, int32_t frames = 1);

    pellumor::Result PELLUMOR_CALL setCurrentFrame(int32_t frame) override;
    pellumor::Result PELLUMOR_CALL getSprite(int32_t channel, pellumor::HostSprite** out) override;
    pellumor::Result PELLUMOR_CALL beginUpdate() override;
    pellumor::Result PELLUMOR_CALL updateFrame() override;
    pellumor::Result PELLUMOR_CALL endUpdate() override;
    pellumor::Result PELLUMOR_CALL openScore() override { return notHosted("HostScore.openScore"); }
    pellumor::Result PELLUMOR_CALL closeScore() override { return notHosted("HostScore.closeScore"); }

    // Host side.
    int32_t frameCount() const { return static_cast<int32_t>(frames_.size()); }
    void addFrames(int32_t count);
    Frame& frame(int32_t frame) { return frames_.at(static_cast<size_t>(frame) - 1); }
    // Frames with labels: the first whose label matches, without regard to case; 0 when none.
    int32_t frameOfLabel(const std::string& label) const;
    int32_t currentFrame() const { return current_; }
    bool updating() const { return updating_; }
    int32_t channelCount() const { return channelCount_; }
    void setChannelCount(int32_t count) { channelCount_ = count; }
    // A channel's properties as stored in frame (the defaults where nothing was stored).
    pellumor::ScriptValue spriteValue(int32_t frame, int32_t channel, const std::string& property) const;
    // Stores a channel's property in frame directly, as a score already made would hold it.
    void putSpriteValue(int32_t frame, int32_t channel, const std::string& property, const pellumor::ScriptValue& value);

    // The sprites' operations: a sprite shows its channel in the current frame.
    pellumor::Result spriteGet(int32_t channel, pellumor::Symbol property, pellumor::ScriptValue* out);
    pellumor::Result spriteSet(int32_t channel, pellumor::Symbol property, const pellumor::ScriptValue* value);

private:
    // The channel as stored in frame: frames past the last show the last frame's.
    const PropertyBag& storedChannel(int32_t frame, int32_t channel) const;
    PropertyBag& channelToWrite(Frame& frame, int32_t channel);
    void dropPending();

    std::vector<Frame> frames_;
    PropertyBag defaults_;
    int32_t current_ = 1;
    int32_t channelCount_ = 150;
    bool updating_ = false;
    // Sets made since beginUpdate or the last updateFrame, in order, each value held.
    std::vector<std::pair<int32_t, std::pair<pellumor::Symbol, pellumor::ScriptValue>>> pending_;
    std::map<int32_t, Sprite*> sprites_;
};

class Sprite : public HostObject<pellumor::HostSprite> {
public:
    Sprite(Context& world, Score& score, int32_t channel);

    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol property, pellumor::ScriptValue* out) override;
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol property, const pellumor::ScriptValue* value) override;

    Score& score() const { return score_; }
    int32_t channel() const { return channel_; }

private:
    Score& score_;
    int32_t channel_;
};

}  // namespace refhost
