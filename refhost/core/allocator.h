// The host's allocator: counts live blocks and bytes, and refuses on request.
#pragma once

#include <map>
#include <vector>

#include "host/callback.h"
#include "refhost/core/tracked.h"

namespace refhost {

class Allocator : public HostObject<pellumor::HostAllocator> {
public:
    explicit Allocator(Context& world);
    ~Allocator() override;

    // Refused requests come from an injected fault on "HostAllocator.allocate" (failOn for the Nth).
    void* PELLUMOR_CALL allocate(uint32_t a0) override {
        return guarded([&] { return allocateOp(a0); });
    }
    void* allocateOp(uint32_t size);
    pellumor::Result PELLUMOR_CALL free(void* a0) override {
        return guarded([&] { return freeOp(a0); });
    }
    pellumor::Result freeOp(void* block);

    size_t liveBlocks() const { return blocks_.size(); }
    size_t liveBytes() const;
    // The size of every request, refused ones included, in order, while the trace keeps its
    // entries.
    const std::vector<uint32_t>& requests() const { return requests_; }
    // The host frees a block that the module handed over to it (the class-information array).
    void freeHostBlock(void* block);

private:
    std::map<void*, uint32_t> blocks_;
    std::vector<uint32_t> requests_;
};

}  // namespace refhost
