// A score and its sprites; frames and channels come with their methods.
#pragma once

#include "host/score.h"
#include "refhost/tracked.h"

namespace refhost {

// No operation here reads its arguments or moves a frame: each passes its own name to notHosted
// and answers what that returns. The name must match the method, since it is all that tells one
// call from another.
class Score : public HostObject<pellumor::HostScore> {
public:
    Score(World& world, const std::string& name) : HostObject(world, "HostScore", name) {}

    pellumor::Result PELLUMOR_CALL setCurrentFrame(int32_t) override { return notHosted("HostScore.setCurrentFrame"); }
    // The only operation of the score with an output, so out goes to notHosted along with the
    // name.
    pellumor::Result PELLUMOR_CALL getSprite(int32_t, pellumor::HostSprite** out) override {
        return notHosted("HostScore.getSprite", out);
    }
    pellumor::Result PELLUMOR_CALL beginUpdate() override { return notHosted("HostScore.beginUpdate"); }
    pellumor::Result PELLUMOR_CALL updateFrame() override { return notHosted("HostScore.updateFrame"); }
    pellumor::Result PELLUMOR_CALL endUpdate() override { return notHosted("HostScore.endUpdate"); }
    pellumor::Result PELLUMOR_CALL openScore() override { return notHosted("HostScore.openScore"); }
    pellumor::Result PELLUMOR_CALL closeScore() override { return notHosted("HostScore.closeScore"); }
};

// Follows the same pattern as Score: getProp hands its output on, while setProp has none and
// passes the name alone.
class Sprite : public HostObject<pellumor::HostSprite> {
public:
    Sprite(World& world, const std::string& name) : HostObject(world, "HostSprite", name) {}

    pellumor::Result PELLUMOR_CALL getProp(pellumor::Symbol, pellumor::ScriptValue* out) override {
        return notHosted("HostSprite.getProp", out);
    }
    pellumor::Result PELLUMOR_CALL setProp(pellumor::Symbol, const pellumor::ScriptValue*) override {
        return notHosted("HostSprite.setProp");
    }
};

}  // namespace refhost
