// Text that a host operation writes into a buffer of the module's.
#pragma once

#include "host/abi.h"
#include "host/result_codes.h"

namespace pellumor::methods {

// Runs a host operation that writes text into buffer with the limit maxLength (the
// terminating zero included). On failure the buffer holds empty text, since a failed
// operation's output is the host's; on success the text ends within the limit whatever
// the host wrote.
template <class Operation>
Result hostText(char* buffer, int32_t maxLength, Operation operation) {
    if (maxLength < 1) return ErrOutOfMemory;
    buffer[0] = '\0';
    const Result result = operation(buffer, maxLength);
    buffer[result == kOk ? maxLength - 1 : 0] = '\0';
    return result;
}

// Length of a zero-terminated text, looking at no more than bound characters.
inline int32_t boundedLength(const char* text, int32_t bound) {
    int32_t length = 0;
    while (length < bound && text[length] != '\0') ++length;
    return length;
}

}  // namespace pellumor::methods
