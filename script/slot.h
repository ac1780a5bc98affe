// Holding host references so that each is released exactly once, on every path.
#pragma once

#include "host/result_codes.h"

namespace pellumor {

// Empties the slot, then drops the reference it held, if any.
template <class T>
void releaseSlot(T*& slot) {
    if (T* held = slot) {
        slot = nullptr;
        held->release();
    }
}

// For one scope: whatever the slot holds when the scope ends is released and emptied.
// The slot may be an instance slot or a local pointer.
template <class T>
class SlotGuard {
public:
    explicit SlotGuard(T*& slot) : slot_(slot) {}
    ~SlotGuard() { releaseSlot(slot_); }
    SlotGuard(const SlotGuard&) = delete;
    SlotGuard& operator=(const SlotGuard&) = delete;

private:
    T*& slot_;
};

// Runs a host operation that hands out an interface through an out place, and stores it in
// the (empty) slot only when the operation succeeded: a failed operation's output is the host's.
template <class T, class Operation>
Result fill(T*& slot, Operation operation) {
    T* got = nullptr;
    const Result result = operation(&got);
    if (result == kOk) slot = got;
    return result;
}

}  // namespace pellumor
