/*
 * Stores the movie's cast count as the script's integer result and returns kOk even when the query
 * fails.
 */
#include "methods/methods.h"
#include "methods/support/result_value.h"

namespace pellumor::methods {

Result castCount(ScriptInstance& self, CallInfo& info) {
    int32_t count = 0;
    integerOutput(&count, [&](int32_t* out) { return self.movie->getCastCount(out); });
    storeIntegerResult(self, info, count);
    return kOk;
}

}  // namespace pellumor::methods
