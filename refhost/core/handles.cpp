/*
 * Gives out made-up addresses as handles and keeps the bytes in a map of live blocks, each with a
 * lock count and an origin. The module's operations and the host's take and giveBack look a handle
 * up with find, which reports a finding when it is not live. A block that leaves goes through
 * gone, which records how it ended in a second map, so that a later use can be explained. Most
 * misuse is reported without stopping the operation.
 */
#include "refhost/core/handles.h"

#include "refhost/core/context.h"

namespace refhost {

pellumor::Handle Handles::newHandleOp(uint32_t size) {
    // An injected fault answers null before a block exists, so the module has nothing to dispose
    // of.
    if (enter("HostHandles.newHandle", std::to_string(size)) != pellumor::kOk) return answerValue(nullptr);
    return answerValue(add(std::vector<uint8_t>(size), Origin::Made));
}

uint32_t Handles::handleSizeOp(pellumor::Handle handle) {
    // The injected code is dropped, since this operation can return only a size. A 0 means an
    // empty block or an unknown handle, and only the latter leaves a finding.
    enter("HostHandles.handleSize");
    const Block* block = find(handle, "HostHandles.handleSize");
    return answerValue(block == nullptr ? 0 : static_cast<uint32_t>(block->bytes.size()));
}

void* Handles::lockHandleOp(pellumor::Handle handle) {
    if (enter("HostHandles.lockHandle") != pellumor::kOk) return answerValue(nullptr);
    Block* block = find(handle, "HostHandles.lockHandle");
    if (block == nullptr) return answerValue(nullptr);
    // Locks are counted: after two lockHandle calls it takes two unlockHandle calls before the
    // block may be disposed of without a finding.
    ++block->locks;
    // The bytes of an empty handle have an address too.
    static uint8_t noBytes = 0;
    // The address holds until the block goes, because nothing resizes its vector while it is live.
    return answerValue(block->bytes.empty() ? &noBytes : block->bytes.data());
}

// Unlocked whatever the answer: the module can do no more than ask.
pellumor::Result Handles::unlockHandleOp(pellumor::Handle handle) {
    const pellumor::Result injected = enter("HostHandles.unlockHandle");
    Block* block = find(handle, "HostHandles.unlockHandle");
    if (block == nullptr) return answer(ErrNotFound);
    if (block->locks == 0) {
        world().problem("unlockHandle of a handle not locked");
        return answer(ErrRefused);
    }
    --block->locks;
    return answer(injected);
}

// The handle is gone afterwards whatever the answer.
pellumor::Result Handles::disposeHandleOp(pellumor::Handle handle) {
    const pellumor::Result injected = enter("HostHandles.disposeHandle");
    Block* block = find(handle, "HostHandles.disposeHandle");
    if (block == nullptr) return answer(ErrNotFound);
    // A wrong origin or an open lock is only reported; the block is erased all the same, and using
    // the handle again gives the "disposed of already" finding.
    if (block->origin == Origin::Lent)
        world().problem("disposeHandle of media data a get operation gave (it goes back with releaseMedia)");
    else if (block->origin != Origin::Made)
        world().problem("disposeHandle of a handle the module does not own");
    if (block->locks != 0) world().problem("disposeHandle of a locked handle");
    gone(handle, blocks_.find(handle), "disposed of");
    return answer(injected);
}

pellumor::Handle Handles::make(std::vector<uint8_t> bytes) { return add(std::move(bytes), Origin::Host); }

pellumor::Handle Handles::lend(std::vector<uint8_t> bytes) { return add(std::move(bytes), Origin::Lent); }

bool Handles::take(pellumor::Handle handle, const char* op, std::vector<uint8_t>* bytes) {
    if (handle == nullptr) {
        world().problem(std::string(op) + " was given a media record without data");
        return false;
    }
    Block* block = find(handle, op);
    if (block == nullptr) return false;
    // Made and lent handles both pass. A host handle is refused and stays live with its bytes, and
    // *bytes is left untouched.
    if (block->origin == Origin::Host) {
        world().problem(std::string(op) + " was given a handle the module does not own");
        return false;
    }
    if (block->locks != 0) world().problem(std::string(op) + " was given a locked handle");
    *bytes = std::move(block->bytes);
    // Erases the block that the local pointer refers to, so the bytes must have been moved out
    // before this.
    gone(handle, blocks_.find(handle), std::string("taken by ") + op);
    return true;
}

void Handles::giveBack(pellumor::Handle handle, const char* op) {
    Block* block = find(handle, op);
    if (block == nullptr) return;
    // Only lent data belongs here, but a made or host handle is erased too once it has been
    // reported.
    if (block->origin == Origin::Made)
        world().problem(std::string(op) + " of a handle the module made (it goes back with disposeHandle)");
    else if (block->origin != Origin::Lent)
        world().problem(std::string(op) + " of a handle the module does not own");
    if (block->locks != 0) world().problem(std::string(op) + " of a locked handle");
    gone(handle, blocks_.find(handle), std::string("given back with ") + op);
}

const std::vector<uint8_t>* Handles::bytes(pellumor::Handle handle) const {
    // Looks up directly rather than through find, so an unknown handle gives null without a
    // finding. The pointer is good only while the handle is live.
    auto it = blocks_.find(handle);
    return it == blocks_.end() ? nullptr : &it->second.bytes;
}

pellumor::Handle Handles::add(std::vector<uint8_t> bytes, Origin origin) {
    auto* h = reinterpret_cast<pellumor::Handle>(next_);
    // The value is a map key and is not dereferenced: handles run 0x10000, 0x10010, 0x10020.
    // Counting on without reuse keeps the entries in gone_ from describing a newer block.
    next_ += 0x10;
    Block& block = blocks_[h];
    block.bytes = std::move(bytes);
    block.origin = origin;
    return h;
}

Handles::Block* Handles::find(pellumor::Handle handle, const char* op) {
    auto it = blocks_.find(handle);
    if (it != blocks_.end()) return &it->second;
    auto was = gone_.find(handle);
    // The most specific explanation comes first; a null handle matches neither of the first two
    // and is reported as never made.
    if (was != gone_.end())
        world().problem(std::string(op) + " of a handle that was " + was->second + " already");
    else if (handle == poisonInterface())
        world().problem(std::string(op) + " was given the output of a failed operation as a handle");
    else
        world().problem(std::string(op) + " of a handle the host never made");
    return nullptr;
}

void Handles::gone(pellumor::Handle handle, std::map<pellumor::Handle, Block>::iterator it, const std::string& how) {
    blocks_.erase(it);
    gone_[handle] = how;
}

size_t Handles::count(Origin origin) const {
    size_t n = 0;
    for (const auto& [h, b] : blocks_) n += b.origin == origin ? 1 : 0;
    return n;
}

}  // namespace refhost
