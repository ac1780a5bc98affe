// The two services in every instance header: the callback and the allocator.
#pragma once

#include "host/forward.h"
#include "host/unknown.h"

namespace pellumor {

class HostCallback : public Unknown {
public:
    // On success *out holds a new reference on the service; the caller releases it.
    virtual Result PELLUMOR_CALL queryService(const Guid* iid, void** out) = 0;
    // On success *out holds a new object's only reference; the caller releases it.
    virtual Result PELLUMOR_CALL createInstance(const Guid* classId, const Guid* iid, void** out) = 0;

protected:
    ~HostCallback() = default;
};

class HostAllocator : public Unknown {
public:
    // The block is the caller's until it goes back through free; null when refused.
    virtual void* PELLUMOR_CALL allocate(uint32_t size) = 0;
    virtual Result PELLUMOR_CALL free(void* block) = 0;

protected:
    ~HostAllocator() = default;
};

}  // namespace pellumor
