#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/result_value.h"

namespace pellumor::methods {

// A frame without a label, or one the movie cannot look up, gives the empty text.
Result labelName(ScriptInstance& self, CallInfo& info) {
    int32_t frame = 0;
    integerArgument(self, info, 1, &frame);
    LabelText label;
    const bool found = self.movie->labelFromFrame(frame, label.text, LabelText::kLimit) == kOk;
    label.text[found ? LabelText::kLimit - 1 : 0] = '\0';
    storeResult(info, [&](ScriptValue* out) { return self.values->fromString(label.text, out); });
    return kOk;
}

}  // namespace pellumor::methods
