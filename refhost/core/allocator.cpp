#include "refhost/core/allocator.h"

#include <cstring>
#include <new>

#include "refhost/core/context.h"

namespace refhost {

Allocator::Allocator(Context& world) : HostObject(world, "HostAllocator", "") { setLent(true); }

Allocator::~Allocator() {
    for (auto& [block, size] : blocks_) ::operator delete(block);
}

void* Allocator::allocateOp(uint32_t size) {
    // Kept as the trace keeps its entries: a host that keeps none (pellumor-run) holds no
    // memory in proportion to the module's allocations.
    if (world().trace().keepsEntries()) requests_.push_back(size);
    if (enter("HostAllocator.allocate", std::to_string(size)) != pellumor::kOk) return answerValue(nullptr);
    // Through the program's operator new, so that a host that counts what it holds (pellumor-run,
    // for --max-memory) counts the module's heap too.
    void* block = ::operator new(size == 0 ? 1 : size, std::nothrow);
    if (block == nullptr) return answerValue(nullptr);
    // Fresh memory is not zeroed, as on a real host.
    std::memset(block, 0xCD, size);
    blocks_.emplace(block, size);
    return answerValue(block);
}

pellumor::Result Allocator::freeOp(void* block) {
    enter("HostAllocator.free");
    if (block == nullptr) return answer(pellumor::kOk);
    auto it = blocks_.find(block);
    if (it == blocks_.end()) {
        world().problem("HostAllocator.free of a block it never gave, or gave back already");
        return answer(ErrNotFound);
    }
    std::memset(block, 0xDD, it->second);
    ::operator delete(block);
    blocks_.erase(it);
    return answer(pellumor::kOk);
}

size_t Allocator::liveBytes() const {
    size_t n = 0;
    for (const auto& [block, size] : blocks_) n += size;
    return n;
}

void Allocator::freeHostBlock(void* block) {
    auto it = blocks_.find(block);
    if (it == blocks_.end()) return;
    ::operator delete(block);
    blocks_.erase(it);
}

}  // namespace refhost
