// Replaces the global operator new and delete of pellumor-run (this file is linked into the
// program alone, not into the libraries tests share): each block is counted at the size the
// C library gave it, read back when it is freed, so the count is of blocks still held.
#include "runner/cli/memory_use.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(_WIN32)
#include <malloc.h>
#define PELLUMOR_BLOCK_SIZE _msize
#else
#include <malloc.h>
#include <sys/mman.h>
#define PELLUMOR_BLOCK_SIZE malloc_usable_size
#endif

namespace {

std::atomic<int64_t> held{0};
// A block this large that would take the count past the ceiling is refused: what a library
// call has the reference host allocate at once (readMedia of a file of gigabytes) fails
// there, where it is asked for. Smaller blocks are never refused, so that a run that passed
// its bound still reports it and finishes.
constexpr std::size_t kLargeBlock = std::size_t{1} << 20;
std::atomic<int64_t> ceiling{INT64_MAX};
std::atomic<int64_t> refused{0};
// The size of the last block the system did not give.
std::atomic<int64_t> failed{0};

// A block of many mebibytes (a long list's items) in pages of 2 MiB where the system has
// them: a list that grows touches all of its new room, one page fault each page.
void preferLargePages(void* p, std::size_t size) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
    if (size < 4 * kLarge) return;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(p) + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(p) + size) & ~(kLarge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)p;
    (void)size;
#endif
}

void* take(std::size_t size) {
    if (size >= kLargeBlock && static_cast<int64_t>(size) > ceiling.load(std::memory_order_relaxed) - held.load(std::memory_order_relaxed)) {
        refused.store(static_cast<int64_t>(size), std::memory_order_relaxed);
        return nullptr;
    }
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        failed.store(static_cast<int64_t>(size), std::memory_order_relaxed);
        return nullptr;
    }
    preferLargePages(p, size);
    held.fetch_add(static_cast<int64_t>(PELLUMOR_BLOCK_SIZE(p)), std::memory_order_relaxed);
    return p;
}

void give(void* p) noexcept {
    if (p == nullptr) return;
    held.fetch_sub(static_cast<int64_t>(PELLUMOR_BLOCK_SIZE(p)), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

namespace runner {

int64_t memoryInUse() { return held.load(std::memory_order_relaxed); }

void refuseLargeBlocksPast(int64_t bytes) { ceiling.store(bytes, std::memory_order_relaxed); }

int64_t takeRefusedBlock() { return refused.exchange(0, std::memory_order_relaxed); }

int64_t takeFailedBlock() { return failed.exchange(0, std::memory_order_relaxed); }

}  // namespace runner

void* operator new(std::size_t size) {
    void* p = take(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }
