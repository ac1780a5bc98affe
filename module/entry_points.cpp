/*
 * Answers the host's questions about the module's classes by walking the class table with small
 * visitors. Each entry point puts its state in a local struct, passes it as the context, and reads
 * the outcome from it afterwards. The walk's own result is ignored, since a visitor's 1 only means
 * that the search is over. Class information takes two walks, one to count the records and one to
 * write them.
 */
#include "host/callback.h"
#include "host/identifiers.h"
#include "host/result_codes.h"
#include "module/class_table.h"
#include "module/exports.h"
#include "module/interface_object.h"

using namespace pellumor;

namespace {

// Counting pass: write is null. Writing pass: write walks the array.
struct ClassInfoWriter {
    int32_t records;
    ClassInfoRecord* write;
};

// The count goes up in both passes, but the pointer moves only when there is an array to fill.
void putRecord(ClassInfoWriter& writer, const Guid& classId, uint32_t classVersion, const Guid& interfaceId,
               uint32_t interfaceVersion) {
    ++writer.records;
    if (writer.write == nullptr) return;
    writer.write->classId = classId;
    writer.write->classVersion = classVersion;
    writer.write->interfaceId = interfaceId;
    writer.write->interfaceVersion = interfaceVersion;
    ++writer.write;
}

Result classRecord(const ClassRow& row, void* context) {
    // Each class gets a class factory record of its own, placed before the record of its
    // interface.
    putRecord(*static_cast<ClassInfoWriter*>(context), *row.classId, row.classVersion, ids::ClassFactory, 1);
    return kOk;
}

Result interfaceRecord(const ClassRow& owner, const InterfaceRow& row, void* context) {
    putRecord(*static_cast<ClassInfoWriter*>(context), *owner.classId, owner.classVersion, *row.interfaceId,
              row.interfaceVersion);
    return kOk;
}

struct ClassFormAnswer {
    uint32_t* instanceSize;
    InitHook* init;
    DestroyHook* destroy;
    bool found;
};

Result writeClassForm(const ClassRow& row, void* context) {
    auto* answer = static_cast<ClassFormAnswer*>(context);
    *answer->instanceSize = row.instanceSize;
    *answer->init = row.init;
    *answer->destroy = row.destroy;
    answer->found = true;
    // With a null filter, this stop makes the first class in the table the one that answers.
    return 1;  // stop: one class answers
}

struct InterfaceSearch {
    const Guid* interfaceId;
    CreateInterfaceFn create;
};

Result matchInterface(const ClassRow&, const InterfaceRow& row, void* context) {
    auto* search = static_cast<InterfaceSearch*>(context);
    // kOk keeps the walk going, so with no class identifier the next class's interface is tried
    // too.
    if (*row.interfaceId != *search->interfaceId) return kOk;
    search->create = row.create;
    return 1;
}

}  // namespace

extern "C" {

Result PELLUMOR_CALL DllGetClassInfo(HostAllocator* allocator, ClassInfoRecord** out) {
    ClassInfoWriter writer = {0, nullptr};
    forEachClass(nullptr, classRecord, interfaceRecord, &writer);
    // Two classes with one interface each make 4 records, and the terminator brings the array to
    // 5.
    const uint32_t size = static_cast<uint32_t>(writer.records + 1) * sizeof(ClassInfoRecord);
    auto* array = static_cast<ClassInfoRecord*>(allocator->allocate(size));
    *out = array;
    if (array == nullptr) return ErrOutOfMemory;
    // The second walk starts again from count 0 at the head of the array, and must visit the same
    // rows as the first for the size to fit.
    writer = {0, array};
    forEachClass(nullptr, classRecord, interfaceRecord, &writer);
    // The terminator's version fields are left as the allocator gave them.
    writer.write->classId = ids::Null;
    // The second walk left write just past the last real record, which is the extra element
    // allocated for the terminator.
    writer.write->interfaceId = ids::Null;
    return kOk;
}

Result PELLUMOR_CALL DllGetClassForm(const Guid* classId, uint32_t* instanceSize, InitHook* init,
                                     DestroyHook* destroy) {
    ClassFormAnswer answer = {instanceSize, init, destroy, false};
    forEachClass(classId, writeClassForm, nullptr, &answer);
    // Without a match the three outputs keep what the caller had in them, since only
    // writeClassForm sets them.
    return answer.found ? kOk : ErrNoSuchClass;
}

Result PELLUMOR_CALL DllGetInterface(void* owner, const Guid* classId, const Guid* interfaceId, void** out) {
    InterfaceSearch search = {interfaceId, nullptr};
    forEachClass(classId, nullptr, matchInterface, &search);
    // The pointer stays null when the class is unknown or lacks this interface, so both cases give
    // the same code, and out is not written.
    if (search.create == nullptr) return ErrServiceMissing;
    return search.create(owner, out);
}

Result PELLUMOR_CALL DllGetClassObject(const Guid*, const Guid*, void**) { return ErrNoSuchClass; }

Result PELLUMOR_CALL DllCanUnloadNow(void) { return liveObjectCount == 0 ? kOk : ErrStillInUse; }

#if defined(_WIN32)
// Process and thread notifications succeed and do nothing else.
int PELLUMOR_CALL DllMain(void*, unsigned long, void*) { return 1; }
#endif
}
