// Reading a method's script arguments. Argument k is element k of the call's array
// (element 0 is the object); Call has already checked that the array holds every
// argument the method reads.
#pragma once

#include "methods/support/text_buffer.h"
#include "script/script_instance.h"

namespace pellumor::methods {

// A copy of argument k: conversions never see the host's array itself.
inline ScriptValue argument(const CallInfo& info, int32_t k) { return info.args[k]; }

// Each converts argument k. On failure the output holds 0 (an empty text), never what a
// failed conversion may have left there, and the conversion's code is returned.
Result integerArgument(ScriptInstance& self, const CallInfo& info, int32_t k, int32_t* out);
Result symbolArgument(ScriptInstance& self, const CallInfo& info, int32_t k, Symbol* out);
// maxLength counts the terminating zero, as the host's conversion does.
Result textArgument(ScriptInstance& self, const CallInfo& info, int32_t k, char* buffer, int32_t maxLength);

template <int32_t Size, int32_t Limit>
Result textArgument(ScriptInstance& self, const CallInfo& info, int32_t k, TextBuffer<Size, Limit>& out) {
    return textArgument(self, info, k, out.text, Limit);
}

// A symbol for text; 0 when the host gives none.
Result symbolFor(ScriptInstance& self, const char* text, Symbol* out);

}  // namespace pellumor::methods
