#include "refhost/core/handles.h"

#include "refhost/core/context.h"

namespace refhost {

pellumor::Handle Handles::newHandle(uint32_t size) {
    if (enter("HostHandles.newHandle", std::to_string(size)) != pellumor::kOk) return nullptr;
    pellumor::Handle h = make(std::vector<uint8_t>(size));
    blocks_[h].moduleOwned = true;
    return h;
}

uint32_t Handles::handleSize(pellumor::Handle handle) {
    enter("HostHandles.handleSize");
    auto it = blocks_.find(handle);
    if (it == blocks_.end()) return world().problem("handleSize of an unknown handle"), 0;
    return static_cast<uint32_t>(it->second.bytes.size());
}

void* Handles::lockHandle(pellumor::Handle handle) {
    enter("HostHandles.lockHandle");
    auto it = blocks_.find(handle);
    if (it == blocks_.end()) return world().problem("lockHandle of an unknown handle"), nullptr;
    ++it->second.locks;
    return it->second.bytes.data();
}

pellumor::Result Handles::unlockHandle(pellumor::Handle handle) {
    if (pellumor::Result r = enter("HostHandles.unlockHandle")) return r;
    auto it = blocks_.find(handle);
    if (it == blocks_.end() || it->second.locks == 0) {
        world().problem("unlockHandle of a handle not locked");
        return ErrNotFound;
    }
    --it->second.locks;
    return pellumor::kOk;
}

// The handle is gone afterwards whatever the answer.
pellumor::Result Handles::disposeHandle(pellumor::Handle handle) {
    const pellumor::Result injected = enter("HostHandles.disposeHandle");
    auto it = blocks_.find(handle);
    if (it == blocks_.end()) {
        world().problem("disposeHandle of an unknown or disposed handle");
        return ErrNotFound;
    }
    if (!it->second.moduleOwned) world().problem("disposeHandle of a handle the module does not own");
    if (it->second.locks != 0) world().problem("disposeHandle of a locked handle");
    blocks_.erase(it);
    return injected;
}

pellumor::Handle Handles::make(std::vector<uint8_t> bytes) {
    auto* h = reinterpret_cast<pellumor::Handle>(next_);
    next_ += 0x10;
    blocks_[h] = {std::move(bytes), 0, false};
    return h;
}

void Handles::take(pellumor::Handle handle) {
    auto it = blocks_.find(handle);
    if (it == blocks_.end()) return world().problem("a set operation was given an unknown or disposed handle");
    it->second.moduleOwned = false;
}

const std::vector<uint8_t>* Handles::bytes(pellumor::Handle handle) const {
    auto it = blocks_.find(handle);
    return it == blocks_.end() ? nullptr : &it->second.bytes;
}

size_t Handles::moduleOwned() const {
    size_t n = 0;
    for (const auto& [h, b] : blocks_) n += b.moduleOwned ? 1 : 0;
    return n;
}

}  // namespace refhost
