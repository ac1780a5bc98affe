// Call: one script call, from the active movie to the method's code.
#pragma once

#include "host/records.h"

namespace pellumor {

// self is the script interface object.
Result callMethod(void* self, CallInfo* info);

}  // namespace pellumor
