/*
 * Holds the module's classes in one constant table and walks it on behalf of callers, which supply
 * visitors and a context for their own state. For a class that passes the filter, the class
 * visitor runs before the interface visitor. Either visitor can be null, and its step is then
 * skipped.
 */
#include "module/class_table.h"

#include "host/identifiers.h"
#include "module/interface_object.h"
#include "script/lifecycle.h"
#include "script/script_instance.h"

namespace pellumor {
namespace {

Result PELLUMOR_CALL registrationInit(void*) { return kOk; }
void PELLUMOR_CALL registrationDestroy(void*) {}

struct ClassEntry {
    ClassRow cls;
    InterfaceRow iface;
};

// Order matters: it is the order of the class-information records, and the class
// that answers first when no class identifier is given.
const ClassEntry kClassTable[] = {
    {{&ids::RegistrationClass, kModuleVersion, sizeof(InstanceHeader), registrationInit, registrationDestroy},
     {&ids::RegistrationInterface, kModuleVersion, createRegistrationInterface}},
    {{&ids::ScriptClass, kModuleVersion, sizeof(ScriptInstance), scriptInit, scriptDestroy},
     {&ids::ScriptInterface, kModuleVersion, createScriptInterface}},
};

}  // namespace

Result forEachClass(const Guid* filter, ClassVisitor classVisitor, InterfaceVisitor interfaceVisitor,
                    void* context) {
    for (const ClassEntry& entry : kClassTable) {
        // The identifiers themselves are compared, not their addresses, so a caller's own copy of
        // a Guid matches.
        if (filter != nullptr && *filter != *entry.cls.classId) continue;
        if (classVisitor != nullptr) {
            if (Result stop = classVisitor(entry.cls, context)) return stop;
        }
        if (interfaceVisitor != nullptr) {
            if (Result stop = interfaceVisitor(entry.cls, entry.iface, context)) return stop;
        }
    }
    // A filter that matched nothing also ends here, so a caller that must know records the match
    // in its context.
    return kOk;
}

}  // namespace pellumor
