// A property named by a script argument: its text form, as a host symbol.
#pragma once

#include "script/script_instance.h"

namespace pellumor::methods {

// The symbol of argument k's text (at most 31 characters). The owners of properties judge
// the name, so neither conversion's code matters here: a text that does not convert names
// the empty property, a symbol the host does not give is 0.
Symbol propertyArgument(ScriptInstance& self, const CallInfo& info, int32_t k);

}  // namespace pellumor::methods
