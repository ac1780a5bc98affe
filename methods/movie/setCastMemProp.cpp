/*
 * Sets one property of a member of the movie's first cast to argument 3 and returns the member's
 * own code.
 */
#include "methods/methods.h"
#include "methods/movie/first_cast_member.h"
#include "methods/support/arguments.h"
#include "script/slot.h"

namespace pellumor::methods {

Result setCastMemProp(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    SlotGuard<HostMember> member(self.member);
    Symbol property = 0;
    if (Result r = openFirstCastMember(self, info, &property)) return r;
    // Read only once the member is open, and not wrapped in an OwnedValue: this method does not
    // release it.
    const ScriptValue value = argument(info, 3);
    return self.member->setProp(property, &value);
}

}  // namespace pellumor::methods
