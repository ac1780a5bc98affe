// The module's two interfaces and its entry points, as a host sees them.
#pragma once

#include "host/forward.h"
#include "host/records.h"
#include "host/unknown.h"

namespace pellumor {

class RegistrationInterface : public Unknown {
public:
    // dictionary stays untyped here, as in HostCache::addRegistryEntry, which takes such a pointer
    // along with the class and interface ids.
    virtual Result PELLUMOR_CALL Register(HostCache* cache, void* dictionary) = 0;

protected:
    // Protected, so deleting through this pointer does not compile; a holder gives its reference
    // back with release.
    ~RegistrationInterface() = default;
};

class ScriptInterface : public Unknown {
public:
    // The returned Result is a status code, separate from info->result, which is a ScriptValue.
    // args[0] is the object itself, so a method's own first argument is args[1].
    virtual Result PELLUMOR_CALL Call(CallInfo* info) = 0;

protected:
    ~ScriptInterface() = default;
};

using InitHook = Result(PELLUMOR_CALL*)(void* instance);
using DestroyHook = void(PELLUMOR_CALL*)(void* instance);

using GetClassInfoFn = Result(PELLUMOR_CALL*)(HostAllocator* allocator, ClassInfoRecord** out);
using GetClassFormFn = Result(PELLUMOR_CALL*)(const Guid* classId, uint32_t* instanceSize, InitHook* init,
                                              DestroyHook* destroy);
using GetInterfaceFn = Result(PELLUMOR_CALL*)(void* owner, const Guid* classId, const Guid* interfaceId,
                                              void** out);
using GetClassObjectFn = Result(PELLUMOR_CALL*)(const Guid* classId, const Guid* interfaceId, void** out);
using CanUnloadNowFn = Result(PELLUMOR_CALL*)();

}  // namespace pellumor
