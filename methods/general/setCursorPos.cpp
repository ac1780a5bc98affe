#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "platform/desktop.h"

namespace pellumor::methods {

// Screen pixels. A refused move is not reported; an argument that is no integer moves nothing.
Result setCursorPos(ScriptInstance& self, CallInfo& info) {
    int32_t x = 0;
    int32_t y = 0;
    if (Result r = integerArgument(self, info, 1, &x)) return r;
    if (Result r = integerArgument(self, info, 2, &y)) return r;
    platform::setCursorPosition(x, y);
    return kOk;
}

}  // namespace pellumor::methods
