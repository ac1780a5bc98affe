// Storing a method's result value.
#pragma once

#include "methods/support/call_result.h"
#include "script/script_instance.h"

namespace pellumor::methods {

// An integer result.
inline Result storeIntegerResult(ScriptInstance& self, CallInfo& info, int32_t number) {
    return storeResult(info, [&](ScriptValue* out) { return self.values->fromInteger(number, out); });
}

// A host operation's integer output, or 0 when the operation failed: a failed operation's
// output is the host's and never selects anything.
template <class Operation>
Result integerOutput(int32_t* out, Operation operation) {
    int32_t got = 0;
    const Result result = operation(&got);
    *out = result == kOk ? got : 0;
    return result;
}

}  // namespace pellumor::methods
