/*
 * Reads one property of a channel's sprite in the movie's current frame; openScoreSprite fills the
 * sprite slot and the guard releases it on return.
 */
#include "methods/methods.h"
#include "methods/movie/score_sprite.h"
#include "methods/support/result_value.h"
#include "script/slot.h"

namespace pellumor::methods {

Result scoreSpriteProp(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostSprite> sprite(self.sprite);
    Symbol property = 0;
    if (Result r = openScoreSprite(self, info, &property)) return r;
    return storeResult(info, [&](ScriptValue* out) { return self.sprite->getProp(property, out); });
}

}  // namespace pellumor::methods
