// The registration cache and its entries.
#pragma once

#include "host/forward.h"
#include "host/unknown.h"

namespace pellumor {

constexpr int32_t kEntryInteger = 3;
constexpr int32_t kEntryText = 9;

class HostCache : public Unknown {
public:
    // *out belongs to the cache: the caller never releases it.
    virtual Result PELLUMOR_CALL addRegistryEntry(void* dictionary, const Guid* classId, const Guid* interfaceId,
                                                  HostRegistryEntry** out) = 0;

protected:
    ~HostCache() = default;
};

class HostRegistryEntry : public Unknown {
public:
    virtual Result PELLUMOR_CALL put(int32_t type, const void* data, uint32_t size, const char* key) = 0;

protected:
    ~HostRegistryEntry() = default;
};

}  // namespace pellumor
