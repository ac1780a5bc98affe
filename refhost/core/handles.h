// Movable memory blocks, and who owns each: the host, or the module (a handle it made with
// newHandle, or media data that a get operation lent it). A handle the module owns goes to a
// set operation, or back: a made one with disposeHandle, lent media data with releaseMedia.
// Anything else (a leak, a handle given back twice or in the wrong way, a use of one that is
// gone) is a finding.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/handles.h"
#include "refhost/core/tracked.h"

namespace refhost {

class Handles : public HostObject<pellumor::HostHandles> {
public:
    explicit Handles(Context& world) : HostObject(world, "HostHandles", "") {}

    pellumor::Handle PELLUMOR_CALL newHandle(uint32_t a0) override {
        return guarded([&] { return newHandleOp(a0); });
    }
    pellumor::Handle newHandleOp(uint32_t size);
    uint32_t PELLUMOR_CALL handleSize(pellumor::Handle a0) override {
        return guarded([&] { return handleSizeOp(a0); });
    }
    uint32_t handleSizeOp(pellumor::Handle handle);
    void* PELLUMOR_CALL lockHandle(pellumor::Handle a0) override {
        return guarded([&] { return lockHandleOp(a0); });
    }
    void* lockHandleOp(pellumor::Handle handle);
    pellumor::Result PELLUMOR_CALL unlockHandle(pellumor::Handle a0) override {
        return guarded([&] { return unlockHandleOp(a0); });
    }
    pellumor::Result unlockHandleOp(pellumor::Handle handle);
    pellumor::Result PELLUMOR_CALL disposeHandle(pellumor::Handle a0) override {
        return guarded([&] { return disposeHandleOp(a0); });
    }
    pellumor::Result disposeHandleOp(pellumor::Handle handle);

    // Host side. A handle the host keeps; media data a get operation hands the module.
    pellumor::Handle make(std::vector<uint8_t> bytes);
    pellumor::Handle lend(std::vector<uint8_t> bytes);
    // A set operation (op) takes a handle the module owns: its bytes go to *bytes and the
    // handle is gone. False, with a finding, for a handle the module does not own.
    bool take(pellumor::Handle handle, const char* op, std::vector<uint8_t>* bytes);
    // releaseMedia gives lent media data back; the handle is gone.
    void giveBack(pellumor::Handle handle, const char* op);
    const std::vector<uint8_t>* bytes(pellumor::Handle handle) const;
    // Handles the module made and still owns; media data it was lent and still owns.
    size_t moduleMade() const { return count(Origin::Made); }
    size_t moduleLent() const { return count(Origin::Lent); }

private:
    enum class Origin { Host, Made, Lent };
    struct Block {
        std::vector<uint8_t> bytes;
        int locks = 0;
        Origin origin = Origin::Host;
    };
    pellumor::Handle add(std::vector<uint8_t> bytes, Origin origin);
    // The block of a live handle; null, with a finding that says what became of it, otherwise.
    Block* find(pellumor::Handle handle, const char* op);
    void gone(pellumor::Handle handle, std::map<pellumor::Handle, Block>::iterator it, const std::string& how);
    size_t count(Origin origin) const;

    std::map<pellumor::Handle, Block> blocks_;
    std::map<pellumor::Handle, std::string> gone_;
    uintptr_t next_ = 0x10000;
};

}  // namespace refhost
