// The module's interface objects: a table, an owner and a count, living on a host
// instance whose reference count they mirror.
#pragma once

#include "host/callback.h"
#include "host/records.h"

namespace pellumor {

struct InterfaceObject {
    const void* operations;
    Unknown* owner;
    int32_t refCount;
};
static_assert(offsetof(InterfaceObject, operations) == 0, "the table comes first, as the host calls it");

// Interface objects alive in this module; DllCanUnloadNow reports it.
extern int32_t liveObjectCount;

// Asks the allocator, calling the installed new-handler between refusals until the
// allocator gives a block or no handler is installed. The block is the caller's.
void* allocateObject(uint32_t size, HostAllocator* allocator);

// On success *out holds the new object's first reference, the caller's to release.
Result createRegistrationInterface(void* owner, void** out);
Result createScriptInterface(void* owner, void** out);

// The object behind one of the module's interface pointers.
inline InterfaceObject* interfaceObject(void* iface) { return static_cast<InterfaceObject*>(iface); }

// The instance that owns the object behind an interface pointer.
template <class Instance>
Instance* ownerOf(void* iface) {
    return reinterpret_cast<Instance*>(interfaceObject(iface)->owner);
}

}  // namespace pellumor
