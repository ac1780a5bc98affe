// The script class's init and destroy hooks.
#pragma once

#include "host/abi.h"

namespace pellumor {

// Acquires the nine services; ErrServiceMissing when one cannot be had.
Result PELLUMOR_CALL scriptInit(void* instance);
// Releases every service slot that is filled.
void PELLUMOR_CALL scriptDestroy(void* instance);

}  // namespace pellumor
