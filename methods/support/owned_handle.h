// A handle that the method made with newHandle.
#pragma once

#include "host/handles.h"

namespace pellumor::methods {

// The handle is the method's until it is passed on to a set operation; one that reaches no
// set operation is freed with disposeHandle when the scope ends, unlocked, exactly once.
class OwnedHandle {
public:
    explicit OwnedHandle(HostHandles* handles) : handles_(handles) {}
    ~OwnedHandle() {
        if (handle_ != nullptr) handles_->disposeHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    // A new handle of size bytes; false when the host gives none.
    bool make(uint32_t size) {
        handle_ = handles_->newHandle(size);
        return handle_ != nullptr;
    }
    Handle get() const { return handle_; }
    // A set operation is about to take the handle over, whatever it answers.
    Handle passOn() {
        Handle passed = handle_;
        handle_ = nullptr;
        return passed;
    }

private:
    HostHandles* handles_;
    Handle handle_ = nullptr;
};

// The bytes of a handle, locked for one scope.
class LockedHandle {
public:
    LockedHandle(HostHandles* handles, Handle handle)
        : handles_(handles), handle_(handle), bytes_(handles->lockHandle(handle)) {}
    ~LockedHandle() {
        if (bytes_ != nullptr) handles_->unlockHandle(handle_);
    }
    LockedHandle(const LockedHandle&) = delete;
    LockedHandle& operator=(const LockedHandle&) = delete;

    // Null when the host could not lock the handle.
    void* bytes() const { return bytes_; }

private:
    HostHandles* handles_;
    Handle handle_;
    void* bytes_;
};

}  // namespace pellumor::methods
