// Movable memory blocks that carry media.
#pragma once

#include "host/forward.h"
#include "host/unknown.h"

namespace pellumor {

class HostHandles : public Unknown {
public:
    // The handle is the caller's until a set operation takes it or disposeHandle frees it.
    virtual Handle PELLUMOR_CALL newHandle(uint32_t size) = 0;
    virtual uint32_t PELLUMOR_CALL handleSize(Handle handle) = 0;
    // The address stays valid until unlockHandle.
    virtual void* PELLUMOR_CALL lockHandle(Handle handle) = 0;
    virtual Result PELLUMOR_CALL unlockHandle(Handle handle) = 0;
    virtual Result PELLUMOR_CALL disposeHandle(Handle handle) = 0;

protected:
    ~HostHandles() = default;
};

}  // namespace pellumor
