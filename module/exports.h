// The five entry points through which a host knows the library.
#pragma once

#include "host/module_interfaces.h"

#if defined(_WIN32)
// Exported by name through the module definition file, without decoration.
#define PELLUMOR_EXPORT
#else
#define PELLUMOR_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// On success *out holds the class-information array, the host's from then on.
PELLUMOR_EXPORT pellumor::Result PELLUMOR_CALL DllGetClassInfo(pellumor::HostAllocator* allocator,
                                                              pellumor::ClassInfoRecord** out);
PELLUMOR_EXPORT pellumor::Result PELLUMOR_CALL DllGetClassForm(const pellumor::Guid* classId,
                                                              uint32_t* instanceSize,
                                                              pellumor::InitHook* init,
                                                              pellumor::DestroyHook* destroy);
// On success *out holds a new interface object's first reference, the caller's to release.
PELLUMOR_EXPORT pellumor::Result PELLUMOR_CALL DllGetInterface(void* owner, const pellumor::Guid* classId,
                                                              const pellumor::Guid* interfaceId, void** out);
PELLUMOR_EXPORT pellumor::Result PELLUMOR_CALL DllGetClassObject(const pellumor::Guid* classId,
                                                                const pellumor::Guid* interfaceId, void** out);
PELLUMOR_EXPORT pellumor::Result PELLUMOR_CALL DllCanUnloadNow(void);
}
