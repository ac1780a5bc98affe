// The names of the result codes that the host and the module give, for messages:
// "deleteMem returned 0x8004A003 (not found)".
#pragma once

#include <cstdint>
#include <string>

namespace runner {

// "0x8004A003 (not found)", or the hex alone for a code nobody names.
std::string describeCode(int32_t code);
// The same for an answer in the trace, where most are success: "ok" for 0.
std::string describeAnswer(int32_t code);

}  // namespace runner
