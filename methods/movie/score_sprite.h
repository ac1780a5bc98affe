// The sprite of a score channel in the movie's current frame, for the sprite property methods.
#pragma once

#include "script/script_instance.h"

namespace pellumor::methods {

// Reads the channel (argument 1) and the property (argument 2), makes the movie's current
// frame ("frame") the score's current frame, and fetches the channel's sprite into the empty
// sprite slot, which the caller releases. A frame that cannot be read is frame 0. Returns the
// code of the frame change or of the fetch; on failure the slot stays empty.
Result openScoreSprite(ScriptInstance& self, const CallInfo& info, Symbol* property);

}  // namespace pellumor::methods
