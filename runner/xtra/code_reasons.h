// Why a library call answered a code, as far as the runner can tell, for the call's message:
// the argument the message table declares of a type its value cannot be read as (the host's
// conversion refused it), else the host operation that answered the code.
#pragma once

#include <string>
#include <vector>

#include "refhost/core/trace.h"
#include "runner/language/value.h"
#include "runner/xtra/message_table.h"

namespace runner {

// args: the call's arguments after the object. failures: the host operations that refused
// during the call, first first. What follows "name returned CODE" in the message, empty when
// nothing is known:
//   : argument 1 (x): "100" is a text where the table declares an integer
//    from the host's HostCast.deleteMember
std::string reasonForCode(const MethodEntry& method, const std::vector<Value>& args,
                          const std::vector<refhost::Trace::Failure>& failures);

}  // namespace runner
