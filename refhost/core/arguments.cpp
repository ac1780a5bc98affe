/*
 * Places a copy of a call's arguments at the very end of readable memory, directly before a page
 * that cannot be touched. The constructor rounds the size up to whole pages, takes a region of
 * that size from a pool or maps a new one, and copies the values up against the guard. The
 * destructor returns the region to the pool, which unmaps it when it already keeps enough.
 */
#include "refhost/core/arguments.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace refhost {
namespace {

size_t pageSize() {
#if defined(_WIN32)
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return static_cast<size_t>(sysconf(_SC_PAGESIZE));
#endif
}

// Readable pages followed by one inaccessible guard page.
void* mapWithGuard(size_t readable, size_t page) {
#if defined(_WIN32)
    void* region = VirtualAlloc(nullptr, readable + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    // VirtualProtect fails without a place to store the previous protection, even though it is not
    // used afterwards.
    DWORD old = 0;
    if (region == nullptr || !VirtualProtect(static_cast<char*>(region) + readable, page, PAGE_NOACCESS, &old))
        return nullptr;
    return region;
#else
    void* region = mmap(nullptr, readable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) return nullptr;
    if (mprotect(static_cast<char*>(region) + readable, page, PROT_NONE) != 0) return nullptr;
    return region;
#endif
}

void unmap(void* region, size_t size) {
#if defined(_WIN32)
    (void)size;
    // MEM_RELEASE requires a size of 0 and frees the whole reservation.
    VirtualFree(region, 0, MEM_RELEASE);
#else
    munmap(region, size);
#endif
}

// Mapping and protecting pages costs system calls and page faults on every call: regions
// whose arrays have ended are kept for the next ones (a few, as deep as calls nest), guard
// page and all. Calls come from one thread.
class RegionPool {
public:
    ~RegionPool() {
        for (const Region& r : free_) unmap(r.at, r.size);
    }
    void* take(size_t size) {
        // Goes from the back, so the region returned last is reused first. The size must match
        // exactly, because the guard page sits at the end of the region and a larger one would
        // have it elsewhere.
        for (size_t i = free_.size(); i-- > 0;)
            if (free_[i].size == size) {
                void* at = free_[i].at;
                free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(i));
                return at;
            }
        return nullptr;
    }
    void give(void* at, size_t size) {
        if (free_.size() < kKept) free_.push_back({at, size});
        else unmap(at, size);
    }

private:
    struct Region {
        void* at;
        size_t size;
    };
    static constexpr size_t kKept = 16;
    std::vector<Region> free_;
};

RegionPool& pool() {
    static RegionPool regions;
    return regions;
}

}  // namespace

ArgumentArray::ArgumentArray(const std::vector<pellumor::ScriptValue>& values)
    : count_(static_cast<int32_t>(values.size())) {
    static const size_t page = pageSize();
    const size_t bytes = values.size() * sizeof(pellumor::ScriptValue);
    // Rounds up to whole pages, with one page even for no arguments: with 4096-byte pages, 0 or 48
    // bytes give 4096 and 4112 bytes give 8192.
    const size_t readable = ((bytes + page - 1) / page + (bytes == 0 ? 1 : 0)) * page;
    regionSize_ = readable + page;
    region_ = pool().take(regionSize_);
    if (region_ == nullptr) region_ = mapWithGuard(readable, page);
    if (region_ == nullptr) {
        std::fprintf(stderr, "refhost: cannot map a guarded argument array\n");
        std::abort();
    }
    // With 48 bytes in one 4096-byte page the first argument lies at offset 4048 and the last ends
    // at the guard. With no arguments first_ points at the guard itself, so any read through it
    // faults.
    first_ = reinterpret_cast<pellumor::ScriptValue*>(static_cast<char*>(region_) + readable - bytes);
    for (size_t i = 0; i < values.size(); ++i) first_[i] = values[i];
}

ArgumentArray::~ArgumentArray() { pool().give(region_, regionSize_); }

}  // namespace refhost
