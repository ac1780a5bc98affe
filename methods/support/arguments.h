// Reading a method's script arguments. Argument k is element k of the call's array
// (element 0 is the object); Call has already checked that the array holds every
// argument the method reads.
#pragma once

#include "methods/support/host_text.h"
#include "methods/support/text_buffer.h"
#include "script/script_instance.h"

namespace pellumor::methods {

// A copy of argument k: conversions never see the host's array itself.
inline ScriptValue argument(const CallInfo& info, int32_t k) { return info.args[k]; }

// Each converts argument k. On failure the output holds 0 (an empty text), never what a
// failed conversion may have left there, and the conversion's code is returned. They are
// defined here, not in a file of their own, so that every method inlines them: each is one
// host operation and the checks around it, called on nearly every script call.
inline Result integerArgument(ScriptInstance& self, const CallInfo& info, int32_t k, int32_t* out) {
    const ScriptValue copy = argument(info, k);
    *out = 0;
    const Result result = self.values->toInteger(&copy, out);
    if (result != kOk) *out = 0;
    return result;
}

inline Result symbolArgument(ScriptInstance& self, const CallInfo& info, int32_t k, Symbol* out) {
    const ScriptValue copy = argument(info, k);
    *out = 0;
    const Result result = self.values->toSymbol(&copy, out);
    if (result != kOk) *out = 0;
    return result;
}

// maxLength counts the terminating zero, as the host's conversion does.
inline Result textArgument(ScriptInstance& self, const CallInfo& info, int32_t k, char* buffer, int32_t maxLength) {
    const ScriptValue copy = argument(info, k);
    return hostText(buffer, maxLength,
                    [&](char* text, int32_t limit) { return self.values->toString(&copy, text, limit); });
}

template <int32_t Size, int32_t Limit>
Result textArgument(ScriptInstance& self, const CallInfo& info, int32_t k, TextBuffer<Size, Limit>& out) {
    return textArgument(self, info, k, out.text, Limit);
}

// A symbol for text; 0 when the host gives none.
inline Result symbolFor(ScriptInstance& self, const char* text, Symbol* out) {
    *out = 0;
    const Result result = self.values->symbolFromString(text, out);
    if (result != kOk) *out = 0;
    return result;
}

}  // namespace pellumor::methods
