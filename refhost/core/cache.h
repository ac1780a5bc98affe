// The registration cache and the entries the module writes into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/registry.h"
#include "refhost/core/callback.h"
#include "refhost/core/tracked.h"

namespace refhost {

class RegistryEntry : public HostObject<pellumor::HostRegistryEntry> {
public:
    RegistryEntry(Context& world, pellumor::Guid classId, pellumor::Guid interfaceId);

    pellumor::Result PELLUMOR_CALL put(int32_t a0, const void* a1, uint32_t a2, const char* a3) override {
        return guarded([&] { return putOp(a0, a1, a2, a3); });
    }
    pellumor::Result putOp(int32_t type, const void* data, uint32_t size, const char* key);

    struct Put {
        int32_t type;
        std::string key;
        uint32_t size;
        int32_t integer;   // type 3
        std::string text;  // type 9
    };
    pellumor::Guid classId;
    pellumor::Guid interfaceId;
    std::vector<Put> puts;
};

class Cache : public HostObject<pellumor::HostCache> {
public:
    // callback names the interfaces in the trace.
    Cache(Context& world, Callback& callback) : HostObject(world, "HostCache", ""), callback_(callback) {
        setLent(true);
    }

    pellumor::Result PELLUMOR_CALL addRegistryEntry(void* a0, const pellumor::Guid* a1, const pellumor::Guid* a2, pellumor::HostRegistryEntry** a3) override {
        return guarded([&] { return addRegistryEntryOp(a0, a1, a2, a3); });
    }
    pellumor::Result addRegistryEntryOp(void* dictionary, const pellumor::Guid* classId, const pellumor::Guid* interfaceId, pellumor::HostRegistryEntry** out);

    // In the order they were added.
    std::vector<RegistryEntry*> entries;
    // What the module passed as the dictionary, in order.
    std::vector<void*> dictionaries;

private:
    Callback& callback_;
};

}  // namespace refhost
