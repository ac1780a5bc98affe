#include "methods/methods.h"
#include "methods/movie/score_sprite.h"
#include "methods/support/arguments.h"
#include "script/slot.h"

namespace pellumor::methods {

// The update is ended whatever the sprite made of the value.
Result setScoreSpriteProp(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostSprite> sprite(self.sprite);
    Symbol property = 0;
    if (Result r = openScoreSprite(self, info, &property)) return r;
    self.score->beginUpdate();
    const ScriptValue value = argument(info, 3);
    const Result result = self.sprite->setProp(property, &value);
    self.score->updateFrame();
    self.score->endUpdate();
    return result;
}

}  // namespace pellumor::methods
