/*
 * Adds an external cast to the movie under the name in argument 1 and the path in argument 2, and
 * reports its index; the call itself returns kOk regardless.
 */
#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/result_value.h"

namespace pellumor::methods {

// A cast the movie cannot add gives index 0.
Result addXcast(ScriptInstance& self, CallInfo& info) {
    LabelText name;
    LabelText path;
    // Neither conversion code is checked, so the movie is asked in any case.
    textArgument(self, info, 1, name);
    textArgument(self, info, 2, path);
    int32_t index = 0;
    integerOutput(&index, [&](int32_t* out) { return self.movie->addExternalCast(name.text, path.text, out); });
    storeIntegerResult(self, info, index);
    return kOk;
}

}  // namespace pellumor::methods
