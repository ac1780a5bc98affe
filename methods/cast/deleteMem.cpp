#include "methods/methods.h"
#include "methods/support/cast_argument.h"
#include "methods/support/member_argument.h"
#include "script/slot.h"

namespace pellumor::methods {

// A name the cast does not know gives index 0, which names no member: the cast refuses it.
Result deleteMem(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    if (Result r = castArgument(self, info, 1, self.cast)) return r;
    LongNameText name;
    int32_t index = 0;
    if (Result r = memberIndexArgument(self, info, 2, self.cast, name, &index)) return r;
    return self.cast->deleteMember(index);
}

}  // namespace pellumor::methods
