// Storing a method's result value in the call record.
#pragma once

#include "script/script_instance.h"

namespace pellumor::methods {

// Runs a host operation that builds a value, and places it in the result field only when the
// operation succeeded: a failed operation's output is the host's, and the field then stays
// as the host passed it.
template <class Operation>
Result storeResult(CallInfo& info, Operation operation) {
    ScriptValue made = kVoidValue;
    const Result result = operation(&made);
    if (result == kOk) info.result = made;
    return result;
}

}  // namespace pellumor::methods
