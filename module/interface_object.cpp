#include "module/interface_object.h"

#include <new>

#include "host/result_codes.h"
#include "registration/register.h"
#include "script/call.h"

namespace pellumor {

int32_t liveObjectCount = 0;

namespace {

struct RegistrationOperations {
    Result(PELLUMOR_CALL* query)(void* self, const Guid* iid, void** out);
    int32_t(PELLUMOR_CALL* addRef)(void* self);
    int32_t(PELLUMOR_CALL* release)(void* self);
    Result(PELLUMOR_CALL* Register)(void* self, HostCache* cache, void* dictionary);
};

struct ScriptOperations {
    Result(PELLUMOR_CALL* query)(void* self, const Guid* iid, void** out);
    int32_t(PELLUMOR_CALL* addRef)(void* self);
    int32_t(PELLUMOR_CALL* release)(void* self);
    Result(PELLUMOR_CALL* Call)(void* self, CallInfo* info);
};

HostAllocator* allocatorOf(Unknown* owner) {
    return instanceAllocator(*reinterpret_cast<InstanceHeader*>(owner));
}

Result PELLUMOR_CALL objectQuery(void* self, const Guid* iid, void** out) {
    return interfaceObject(self)->owner->query(iid, out);
}

int32_t PELLUMOR_CALL objectAddRef(void* self) {
    InterfaceObject* object = interfaceObject(self);
    object->owner->addRef();
    return ++object->refCount;
}

int32_t PELLUMOR_CALL objectRelease(void* self) {
    InterfaceObject* object = interfaceObject(self);
    // Read before the object may go: the owner is released only after its allocator took the memory back.
    Unknown* owner = object->owner;
    const int32_t count = --object->refCount;
    if (count == 0) {
        allocatorOf(owner)->free(object);
        --liveObjectCount;
        owner->release();  // the reference held for the object's life
    }
    owner->release();  // the reference being dropped
    return count;
}

Result PELLUMOR_CALL registrationRegister(void* self, HostCache* cache, void* dictionary) {
    return registerClasses(self, cache, dictionary);
}

Result PELLUMOR_CALL scriptCall(void* self, CallInfo* info) { return callMethod(self, info); }

const RegistrationOperations kRegistrationOperations = {objectQuery, objectAddRef, objectRelease,
                                                        registrationRegister};
const ScriptOperations kScriptOperations = {objectQuery, objectAddRef, objectRelease, scriptCall};

Result createInterfaceObject(void* ownerInstance, const void* operations, void** out) {
    Unknown* owner = instanceUnknown(ownerInstance);
    auto* object = static_cast<InterfaceObject*>(allocateObject(sizeof(InterfaceObject), allocatorOf(owner)));
    if (object == nullptr) {
        *out = nullptr;
        return ErrOutOfMemory;
    }
    object->owner = owner;
    object->refCount = 1;
    owner->addRef();  // for the object's life
    owner->addRef();  // for its first reference
    ++liveObjectCount;
    object->operations = operations;
    *out = object;
    return kOk;
}

}  // namespace

void* allocateObject(uint32_t size, HostAllocator* allocator) {
    for (;;) {
        if (void* block = allocator->allocate(size)) return block;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) return nullptr;
#if defined(__cpp_exceptions)
        // A handler that throws gives up; nothing may leave the module as an exception.
        try {
            handler();
        } catch (...) {
            return nullptr;
        }
#else
        // Built without exceptions (the DLL, whose runtime is linked in statically): the
        // handler is that private runtime's own, so none but the module could install one.
        handler();
#endif
    }
}

Result createRegistrationInterface(void* owner, void** out) {
    return createInterfaceObject(owner, &kRegistrationOperations, out);
}

Result createScriptInterface(void* owner, void** out) {
    return createInterfaceObject(owner, &kScriptOperations, out);
}

}  // namespace pellumor
