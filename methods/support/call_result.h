// Storing a method's result value in the call record.
#pragma once

#include "host/records.h"
#include "host/result_codes.h"

namespace pellumor::methods {

// Runs a host operation that builds the call's result value, and stores the value in the
// result field only when the operation succeeded: otherwise the field stays as the host
// passed it, and nothing a failed operation left behind reaches the script.
template <class Operation>
Result storeResult(CallInfo& info, Operation operation) {
    ScriptValue made = kVoidValue;
    const Result result = operation(&made);
    if (result == kOk) info.result = made;
    return result;
}

}  // namespace pellumor::methods
