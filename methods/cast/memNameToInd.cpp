#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/cast_argument.h"
#include "methods/support/member_argument.h"
#include "methods/support/result_value.h"
#include "script/slot.h"

namespace pellumor::methods {

// The member argument is always a name, an integer by its text form; an unknown name gives
// index 0 with the lookup's code.
Result memNameToInd(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    if (Result r = castArgument(self, info, 1, self.cast)) return r;
    LongNameText name;
    textArgument(self, info, 2, name);
    int32_t index = 0;
    const Result result = memberIndexByName(self.cast, name.text, &index);
    storeIntegerResult(self, info, index);
    return result;
}

}  // namespace pellumor::methods
