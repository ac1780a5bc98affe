/*
 * Reads one property of a member of the movie's first cast into the result, after
 * openFirstCastMember has filled both slots.
 */
#include "methods/methods.h"
#include "methods/movie/first_cast_member.h"
#include "methods/support/result_value.h"
#include "script/slot.h"

namespace pellumor::methods {

[[gnu::flatten]] Result castMemProp(ScriptInstance& self, CallInfo& info) {
    // Declared before the member's guard, so it is destroyed after it and the member is released
    // first.
    SlotGuard<HostCast> cast(self.cast);
    SlotGuard<HostMember> member(self.member);
    Symbol property = 0;
    if (Result r = openFirstCastMember(self, info, &property)) return r;
    return storeResult(info, [&](ScriptValue* out) { return self.member->getProp(property, out); });
}

}  // namespace pellumor::methods
