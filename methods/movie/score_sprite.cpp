/*
 * Moves the score to the movie's current frame, then fetches a channel's sprite from it. The order
 * matters: getSprite is given only the channel, so the frame must be set beforehand.
 */
#include "methods/movie/score_sprite.h"

#include "methods/support/arguments.h"
#include "methods/support/owned_value.h"
#include "methods/support/property_symbol.h"
#include "methods/support/result_value.h"
#include "script/slot.h"

namespace pellumor::methods {
namespace {

int32_t movieFrame(ScriptInstance& self) {
    Symbol frameProperty = 0;
    symbolFor(self, "frame", &frameProperty);
    // Owns the property value until the return, so it is still there when toInteger reads it.
    OwnedValue value(self.values);
    int32_t frame = 0;
    // When the movie does not give the property, the conversion is skipped and frame keeps its
    // starting 0.
    if (value.make([&](ScriptValue* out) { return self.movie->getProp(frameProperty, out); }) == kOk)
        integerOutput(&frame, [&](int32_t* out) { return self.values->toInteger(value.get(), out); });
    return frame;
}

}  // namespace

Result openScoreSprite(ScriptInstance& self, const CallInfo& info, Symbol* property) {
    int32_t channel = 0;
    integerArgument(self, info, 1, &channel);
    *property = propertyArgument(self, info, 2);
    if (Result r = self.score->setCurrentFrame(movieFrame(self))) return r;
    return fill(self.sprite, [&](HostSprite** out) { return self.score->getSprite(channel, out); });
}

}  // namespace pellumor::methods
