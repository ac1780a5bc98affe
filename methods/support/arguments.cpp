#include "methods/support/arguments.h"

namespace pellumor::methods {

Result integerArgument(ScriptInstance& self, const CallInfo& info, int32_t k, int32_t* out) {
    const ScriptValue copy = argument(info, k);
    *out = 0;
    const Result result = self.values->toInteger(&copy, out);
    if (result != kOk) *out = 0;
    return result;
}

Result symbolArgument(ScriptInstance& self, const CallInfo& info, int32_t k, Symbol* out) {
    const ScriptValue copy = argument(info, k);
    *out = 0;
    const Result result = self.values->toSymbol(&copy, out);
    if (result != kOk) *out = 0;
    return result;
}

Result textArgument(ScriptInstance& self, const CallInfo& info, int32_t k, char* buffer, int32_t maxLength) {
    const ScriptValue copy = argument(info, k);
    if (maxLength < 1) return ErrOutOfMemory;
    buffer[0] = '\0';
    const Result result = self.values->toString(&copy, buffer, maxLength);
    // The text ends inside the buffer whatever the host wrote.
    buffer[result == kOk ? maxLength - 1 : 0] = '\0';
    return result;
}

Result symbolFor(ScriptInstance& self, const char* text, Symbol* out) {
    *out = 0;
    const Result result = self.values->symbolFromString(text, out);
    if (result != kOk) *out = 0;
    return result;
}

}  // namespace pellumor::methods
