// The fixed table of the module's two classes and their one interface each,
// and the single walk over it that serves the entry points.
#pragma once

#include "host/module_interfaces.h"

namespace pellumor {

constexpr uint32_t kModuleVersion = 0x01000040;

// Makes an interface object on owner; *out receives it, or null on failure.
using CreateInterfaceFn = Result (*)(void* owner, void** out);

struct ClassRow {
    const Guid* classId;
    uint32_t classVersion;
    uint32_t instanceSize;
    InitHook init;
    DestroyHook destroy;
};

struct InterfaceRow {
    const Guid* interfaceId;
    uint32_t interfaceVersion;
    CreateInterfaceFn create;
};

using ClassVisitor = Result (*)(const ClassRow& row, void* context);
using InterfaceVisitor = Result (*)(const ClassRow& owner, const InterfaceRow& row, void* context);

// Visits the classes in table order (only the one whose identifier equals filter, when
// filter is not null). A visitor's non-zero answer ends the walk and is its result.
Result forEachClass(const Guid* filter, ClassVisitor classVisitor, InterfaceVisitor interfaceVisitor,
                    void* context);

}  // namespace pellumor
