/*
 * Each conversion runs one host operation and returns its code unchanged, with the output reset on
 * failure so that callers may ignore the code.
 */
#include "methods/support/arguments.h"

#include "methods/support/host_text.h"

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
    // With maxLength 32, hostText writes a zero at index 31 after a successful conversion, so at
    // most 31 characters remain.
    return hostText(buffer, maxLength, [&](char* text, int32_t limit) { return self.values->toString(&copy, text, limit); });
}

Result symbolFor(ScriptInstance& self, const char* text, Symbol* out) {
    *out = 0;
    // The text must end in a zero; textArgument sees to that even when it fails, provided its
    // limit is at least 1.
    const Result result = self.values->symbolFromString(text, out);
    if (result != kOk) *out = 0;
    return result;
}

}  // namespace pellumor::methods
