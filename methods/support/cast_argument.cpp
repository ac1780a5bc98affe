/*
 * Resolves a cast through the active movie, by index or by name, and lets fill place it in the
 * caller's slot.
 */
#include "methods/support/cast_argument.h"

#include "methods/support/arguments.h"
#include "script/slot.h"

namespace pellumor::methods {

Result castArgument(ScriptInstance& self, const CallInfo& info, int32_t k, HostCast*& slot) {
    int32_t index = 0;
    // An integer settles the route: if getCast refuses index 99, its code is returned and no
    // lookup by name follows.
    if (integerArgument(self, info, k, &index) == kOk)
        return fill(slot, [&](HostCast** out) { return self.movie->getCast(index, out); });
    NameText name;
    if (Result r = textArgument(self, info, k, name)) return r;
    return fill(slot, [&](HostCast** out) { return self.movie->getCastByName(name.text, out); });
}

Result firstCast(ScriptInstance& self, HostCast*& slot) {
    return fill(slot, [&](HostCast** out) { return self.movie->getCast(1, out); });
}

}  // namespace pellumor::methods
