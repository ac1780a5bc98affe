// A score of frames with labels and sprite channels, and the sprites of its channels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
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

    // A member's score (a filmloop's) is worked on only between openScore and closeScore;
    // any other operation on it, or on one of its sprites, outside them is a finding.
    enum class Kind { Movie, Member };
    Score(Context& world, const std::string& name, int32_t frames = 1, Kind kind = Kind::Movie);

    pellumor::Result PELLUMOR_CALL setCurrentFrame(int32_t frame) override;
    pellumor::Result PELLUMOR_CALL getSprite(int32_t channel, pellumor::HostSprite** out) override;
    pellumor::Result PELLUMOR_CALL beginUpdate() override;
    pellumor::Result PELLUMOR_CALL updateFrame() override;
    pellumor::Result PELLUMOR_CALL endUpdate() override;
    pellumor::Result PELLUMOR_CALL openScore() override;
    pellumor::Result PELLUMOR_CALL closeScore() override;
    // The module's last release of a member's score it left open is a finding.
    int32_t PELLUMOR_CALL release() override;

    // Host side.
    int32_t frameCount() const { return static_cast<int32_t>(frames_.size()); }
    void addFrames(int32_t count);
    Frame& frame(int32_t frame) { return frames_.at(static_cast<size_t>(frame) - 1); }
    // Frames with labels: the first whose label matches, without regard to case; 0 when none.
    int32_t frameOfLabel(const std::string& label) const;
    int32_t currentFrame() const { return current_; }
    bool updating() const { return updating_; }
    bool isOpen() const { return open_; }
    Kind scoreKind() const { return kind_; }
    // The whole score as one block (score_media.cpp): channel count, frames with their labels
    // and every stored channel's properties. Equal scores give equal blocks.
    std::vector<uint8_t> toMedia() const;
    // Replaces frames, labels and channels with those of a block; false (nothing changed) for
    // a block that is no score. The current frame goes back to 1; updates are not touched.
    bool fromMedia(const std::vector<uint8_t>& block);
    int32_t channelCount() const { return channelCount_; }
    void setChannelCount(int32_t count) { channelCount_ = count; }
    // A channel's properties as stored in frame (the defaults where nothing was stored).
    pellumor::ScriptValue spriteValue(int32_t frame, int32_t channel, const std::string& property) const;
    // Stores a channel's property in frame directly, as a score already made would hold it.
    void putSpriteValue(int32_t frame, int32_t channel, const std::string& property, const pellumor::ScriptValue& value);
    // A script's own set of a channel's property in frame (pellumor-run's sprite(n).loc = ...):
    // checked as the module's set is (ErrNotFound, ErrBadValue), stored at once, outside any
    // update; "visible" sets the channel's. The value is the caller's; the score holds its own.
    pellumor::Result storeSpriteValue(int32_t frame, int32_t channel, pellumor::Symbol property,
                                      const pellumor::ScriptValue& value);
    // "visible" belongs to the channel, not to a frame (the player keeps it as the playhead
    // moves, and the score's media leave it out): 1 until a set of 0.
    bool channelVisible(int32_t channel) const { return hidden_.count(channel) == 0; }
    void setChannelVisible(int32_t channel, bool visible);

    // The sprites' operations: a sprite shows its channel in the current frame.
    pellumor::Result spriteGet(int32_t channel, pellumor::Symbol property, pellumor::ScriptValue* out);
    pellumor::Result spriteSet(int32_t channel, pellumor::Symbol property, const pellumor::ScriptValue* value);

private:
    // The channel as stored in frame: frames past the last show the last frame's.
    const PropertyBag& storedChannel(int32_t frame, int32_t channel) const;
    PropertyBag& channelToWrite(Frame& frame, int32_t channel);
    void dropPending();
    // False, with a finding, for an operation on a member's score outside openScore and closeScore.
    bool checkOpen(const char* op);

    std::vector<Frame> frames_;
    PropertyBag defaults_;
    int32_t current_ = 1;
    int32_t channelCount_ = 150;
    bool updating_ = false;
    Kind kind_;
    bool open_ = false;
    // Sets made since beginUpdate or the last updateFrame, in order, each value held.
    std::vector<std::pair<int32_t, std::pair<pellumor::Symbol, pellumor::ScriptValue>>> pending_;
    std::map<int32_t, Sprite*> sprites_;
    std::set<int32_t> hidden_;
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
