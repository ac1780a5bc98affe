#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/result_value.h"

namespace pellumor::methods {

// A label the movie does not know gives frame 0.
Result labelFrame(ScriptInstance& self, CallInfo& info) {
    LabelText label;
    textArgument(self, info, 1, label);
    int32_t frame = 0;
    integerOutput(&frame, [&](int32_t* out) { return self.movie->frameFromLabel(label.text, out); });
    storeIntegerResult(self, info, frame);
    return kOk;
}

}  // namespace pellumor::methods
