// A member of the movie's first cast, for the member property methods.
#pragma once

#include "script/script_instance.h"

namespace pellumor::methods {

// Fetches cast 1 into the empty cast slot, the member that argument 1 names there (an index
// with a member, else a name) into the empty member slot, and reads the property (argument 2).
// The caller releases both slots, the member first. Returns the code of the cast's lookup, of
// the member name's text conversion or of the member's fetch; then no property is read.
Result openFirstCastMember(ScriptInstance& self, const CallInfo& info, Symbol* property);

}  // namespace pellumor::methods
