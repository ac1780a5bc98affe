// Movable memory blocks; counts those the module made and has not handed on or disposed of.
#pragma once

#include <map>
#include <vector>

#include "host/handles.h"
#include "refhost/core/tracked.h"

namespace refhost {

class Handles : public HostObject<pellumor::HostHandles> {
public:
    explicit Handles(Context& world) : HostObject(world, "HostHandles", "") {}

    pellumor::Handle PELLUMOR_CALL newHandle(uint32_t size) override;
    uint32_t PELLUMOR_CALL handleSize(pellumor::Handle handle) override;
    void* PELLUMOR_CALL lockHandle(pellumor::Handle handle) override;
    pellumor::Result PELLUMOR_CALL unlockHandle(pellumor::Handle handle) override;
    pellumor::Result PELLUMOR_CALL disposeHandle(pellumor::Handle handle) override;

    // Host side: a handle the host makes (media data of a get operation), and one that a set
    // operation takes over from the module.
    pellumor::Handle make(std::vector<uint8_t> bytes);
    void take(pellumor::Handle handle);
    const std::vector<uint8_t>* bytes(pellumor::Handle handle) const;
    // Handles the module made and still owns.
    size_t moduleOwned() const;

private:
    struct Block {
        std::vector<uint8_t> bytes;
        int locks = 0;
        bool moduleOwned = false;
    };
    std::map<pellumor::Handle, Block> blocks_;
    uintptr_t next_ = 0x10000;
};

}  // namespace refhost
