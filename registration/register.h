// Register: checks the host and enters the script class's registry entries.
#pragma once

#include "host/forward.h"
#include "host/abi.h"

namespace pellumor {

// self is the registration interface object; the registry entries belong to cache.
Result registerClasses(void* self, HostCache* cache, void* dictionary);

}  // namespace pellumor
