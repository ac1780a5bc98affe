// How a script argument names a cast of the active movie.
#pragma once

#include "script/script_instance.h"

namespace pellumor::methods {

// An integer is the cast's index in the active movie; any other value names the cast by its
// text form (at most 31 characters). On success the empty slot holds the cast, which the
// caller releases. Otherwise the slot stays empty and the code is that of the text
// conversion or of the movie's lookup: a method never goes on without a cast.
Result castArgument(ScriptInstance& self, const CallInfo& info, int32_t k, HostCast*& slot);

// Cast 1 of the active movie, for the methods that always work there; as castArgument.
Result firstCast(ScriptInstance& self, HostCast*& slot);

}  // namespace pellumor::methods
