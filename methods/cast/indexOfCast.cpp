#include "methods/methods.h"
#include "methods/support/cast_argument.h"
#include "methods/support/result_value.h"
#include "script/slot.h"

namespace pellumor::methods {

// The index is the result also when the query fails (then 0), with the query's code.
Result indexOfCast(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    if (Result r = castArgument(self, info, 1, self.cast)) return r;
    int32_t index = 0;
    const Result result = integerOutput(&index, [&](int32_t* out) { return self.cast->indexInMovie(self.movie, out); });
    storeIntegerResult(self, info, index);
    return result;
}

}  // namespace pellumor::methods
