#include "methods/methods.h"
#include "methods/support/arguments.h"

namespace pellumor::methods {

// A label argument without a text form clears the frame's label (a null label).
Result setLabel(ScriptInstance& self, CallInfo& info) {
    int32_t frame = 0;
    integerArgument(self, info, 1, &frame);
    LabelText label;
    const bool hasText = textArgument(self, info, 2, label) == kOk;
    self.movie->setFrameLabel(frame, hasText ? label.text : nullptr);
    return kOk;
}

}  // namespace pellumor::methods
