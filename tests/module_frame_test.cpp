// The entry points, the class table and the interface objects, through the five exports.
#include <cstring>
#include <new>

#include "host/identifiers.h"
#include "host_test.h"

using namespace pellumor;

namespace {

// Calls the library's exports directly, as a host would, and checks the class table, the class
// sizes and hooks, and the life of interface objects. An interface object depends on an owner
// instance, so the tests release the object first and drop the host's reference to the owner last.
// Three balances are watched together: the owner's reference count, the allocator's requests and
// frees, and whether canUnloadNow agrees to unloading. The out-of-memory tests add a fault on the
// allocator and the process-wide new-handler, which they put back to null before they check the
// outcome.
class ModuleFrame : public HostTest {
protected:
    refhost::Library& lib_ = host.library();
};

}  // namespace

TEST_F(ModuleFrame, ClassInfoIsFourRecordsAndATerminatorInOneBlockOf200Bytes) {
    ClassInfoRecord* records = nullptr;
    ASSERT_EQ(lib_.getClassInfo(world.allocator().self(), &records), kOk);
    ASSERT_NE(records, nullptr);
    // A record is two 16-byte identifiers and two 4-byte versions, 40 bytes; four records and the
    // terminator make 5 * 40 = 200. A single request means that the host can give back the whole
    // table with one free.
    EXPECT_EQ(world.allocator().requests(), std::vector<uint32_t>{200});
    struct Expected {
        Guid classId;
        Guid interfaceId;
        uint32_t interfaceVersion;
    };
    // Records are compared by position, so a change in the table's order fails here as well as a
    // change in its content.
    const Expected expected[] = {
        {ids::RegistrationClass, ids::ClassFactory, 1},
        {ids::RegistrationClass, ids::RegistrationInterface, 0x01000040},
        {ids::ScriptClass, ids::ClassFactory, 1},
        {ids::ScriptClass, ids::ScriptInterface, 0x01000040},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(records[i].classId == expected[i].classId);
        EXPECT_EQ(records[i].classVersion, 0x01000040u);
        EXPECT_TRUE(records[i].interfaceId == expected[i].interfaceId);
        EXPECT_EQ(records[i].interfaceVersion, expected[i].interfaceVersion);
    }
    // The null identifiers mark the end of the table, since getClassInfo hands back no count.
    EXPECT_TRUE(records[4].classId == ids::Null);
    EXPECT_TRUE(records[4].interfaceId == ids::Null);
    // The array is the host's from now on.
    world.allocator().freeHostBlock(records);
}

TEST_F(ModuleFrame, ClassInfoWithoutMemoryAnswersOutOfMemoryAndNull) {
    world.faults().failAlways("HostAllocator.allocate");
    // Starts as a non-null value, so the null found afterwards must have been written by the
    // failing call.
    ClassInfoRecord* records = reinterpret_cast<ClassInfoRecord*>(&records);
    EXPECT_EQ(lib_.getClassInfo(world.allocator().self(), &records), ErrOutOfMemory);
    EXPECT_EQ(records, nullptr);
}

TEST_F(ModuleFrame, ClassFormGivesSizeAndHooksOfTheNamedClass) {
    struct Case {
        const Guid* classId;
        Result code;
        uint32_t size;
    };
    const Guid unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // Script instances carry 17 pointers behind the common header, registration instances just the
    // header. The size follows the pointer width of the build.
    const uint32_t scriptSize = static_cast<uint32_t>(sizeof(InstanceHeader) + 17 * sizeof(void*));
    const Case cases[] = {
        {&ids::ScriptClass, kOk, scriptSize},
        {&ids::RegistrationClass, kOk, sizeof(InstanceHeader)},
        {nullptr, kOk, sizeof(InstanceHeader)},  // the first class answers
        {&unknown, ErrNoSuchClass, 777},
        {&ids::ScriptInterface, ErrNoSuchClass, 777},
    };
    for (const Case& c : cases) {
        // A value that no class gives: finding 777 again shows that a failed lookup leaves the
        // size unwritten. The hooks start as null for the same reason.
        uint32_t size = 777;
        InitHook init = nullptr;
        DestroyHook destroy = nullptr;
        EXPECT_EQ(lib_.getClassForm(c.classId, &size, &init, &destroy), c.code);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(init != nullptr, c.code == kOk);
        EXPECT_EQ(destroy != nullptr, c.code == kOk);
    }
    if (sizeof(void*) == 4) {
        // With 4-byte pointers the 17 slots take 68 bytes, which leaves 24 for the header.
        EXPECT_EQ(scriptSize, 92u);
    }
}

TEST_F(ModuleFrame, GetInterfaceMatchesTheInterfaceWithinTheFilteredClasses) {
    refhost::Instance& owner = host.newInstance(ids::RegistrationClass, "owner");
    struct Case {
        const Guid* classId;
        const Guid* interfaceId;
        Result code;
    };
    // A null class id searches the classes without a filter, so an owner of the registration class
    // can even be given the script interface. ClassFactory stands in the class table, yet
    // getInterface does not hand it out.
    const Case cases[] = {
        {&ids::RegistrationClass, &ids::RegistrationInterface, kOk},
        {nullptr, &ids::RegistrationInterface, kOk},
        {nullptr, &ids::ScriptInterface, kOk},
        {&ids::ScriptClass, &ids::RegistrationInterface, ErrServiceMissing},
        {&ids::RegistrationClass, &ids::ClassFactory, ErrServiceMissing},
    };
    for (const Case& c : cases) {
        // A recognisable non-null value, so that a write on the failing path would be noticed,
        // even a write of null.
        void* out = &owner;
        EXPECT_EQ(lib_.getInterface(owner.storage(), c.classId, c.interfaceId, &out), c.code);
        if (c.code == kOk) {
            static_cast<Unknown*>(out)->release();
        } else {
            EXPECT_EQ(out, &owner) << "the out place is not written";
        }
    }
    owner.releaseHostReference();
}

TEST_F(ModuleFrame, GetClassObjectIsNeverSupported) {
    const Guid* classes[] = {&ids::RegistrationClass, &ids::ScriptClass, nullptr};
    for (const Guid* c : classes) {
        // The variable's own address serves as the marker that must still be there after the
        // refusal.
        void* out = &out;
        EXPECT_EQ(lib_.getClassObject(c, &ids::RegistrationInterface, &out), ErrNoSuchClass);
        EXPECT_EQ(out, &out);
    }
}

TEST_F(ModuleFrame, InterfaceObjectMirrorsItsCountOntoTheOwner) {
    refhost::Instance& owner = host.newInstance(ids::RegistrationClass, "owner");
    // Taken with the owner already alive, this shows that an instance by itself does not block
    // unloading; the interface object created next does.
    ASSERT_EQ(lib_.canUnloadNow(), kOk);
    void* out = nullptr;
    ASSERT_EQ(lib_.getInterface(owner.storage(), &ids::RegistrationClass, &ids::RegistrationInterface, &out), kOk);
    auto* iface = static_cast<Unknown*>(out);
    // One reference is the host's own and two come from the new object, which makes 3. From here
    // the owner's count rises and falls by one with the object's count.
    EXPECT_EQ(owner.refs(), 3) << "one reference for the object's life, one for its first reference";
    EXPECT_EQ(lib_.canUnloadNow(), ErrStillInUse);

    EXPECT_EQ(iface->addRef(), 2);
    EXPECT_EQ(owner.refs(), 4);
    EXPECT_EQ(iface->release(), 1);
    EXPECT_EQ(owner.refs(), 3);

    // The query goes to the owner: the same answer as the owner's own query.
    void* viaObject = nullptr;
    void* viaOwner = nullptr;
    EXPECT_EQ(iface->query(&ids::RegistrationInterface, &viaObject), kOk);
    EXPECT_EQ(owner.query(&ids::RegistrationInterface, &viaOwner), kOk);
    // Both queried references must go back before the final release, or the owner's count could
    // not return to 1.
    static_cast<Unknown*>(viaObject)->release();
    static_cast<Unknown*>(viaOwner)->release();

    world.trace().clear();
    EXPECT_EQ(iface->release(), 0);
    EXPECT_EQ(owner.refs(), 1);
    EXPECT_EQ(lib_.canUnloadNow(), kOk);
    // The two releases repay the two references taken at creation, one for the last reference and
    // one for the object's life.
    EXPECT_EQ(world.trace().ops(), (std::vector<std::string>{"HostAllocator.free", "Instance.release", "Instance.release"}))
        << "the memory goes back before the owner is released";
    owner.releaseHostReference();
}

TEST_F(ModuleFrame, CreationWithoutMemoryAndNoNewHandlerFailsAtOnce) {
    refhost::Instance& owner = host.newInstance(ids::ScriptClass, "owner");
    world.faults().failAlways("HostAllocator.allocate");
    // With no handler installed there is nothing to retry through, so exactly one allocator
    // request is expected below.
    std::set_new_handler(nullptr);
    void* out = &out;
    EXPECT_EQ(lib_.getInterface(owner.storage(), &ids::ScriptClass, &ids::ScriptInterface, &out), ErrOutOfMemory);
    // Here the out place is written with null, unlike a lookup that finds no matching interface,
    // which leaves it alone.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(owner.refs(), 1);
    EXPECT_EQ(lib_.canUnloadNow(), kOk);
    EXPECT_EQ(world.allocator().requests().size(), 1u);
    owner.releaseHostReference();
}

namespace {
// A new-handler takes no arguments, so it reaches the world and the counter through globals. The
// test sets both before it installs the handler.
refhost::World* handlerWorld = nullptr;
int handlerCalls = 0;
// Lets the allocator work again on the third call. Returning from a new-handler means "try again",
// so the first two calls lead to further failed attempts.
void freeUpMemory() {
    if (++handlerCalls == 3) handlerWorld->faults().clearAll();
}
// Throwing bad_alloc is the standard way for a new-handler to end the retries.
void giveUp() { throw std::bad_alloc(); }

// PELLUMOR.x32 carries its runtime inside: the new-handler it consults is that runtime's
// own, which the host's set_new_handler does not reach.
#if defined(_WIN32)
constexpr bool kLibrarySharesTheNewHandler = false;
#else
constexpr bool kLibrarySharesTheNewHandler = true;
#endif
}  // namespace

TEST_F(ModuleFrame, AllocationRetriesThroughTheNewHandlerUntilTheAllocatorGives) {
    if (!kLibrarySharesTheNewHandler) GTEST_SKIP() << "the library's new-handler is its own runtime's";
    refhost::Instance& owner = host.newInstance(ids::ScriptClass, "owner");
    world.faults().failAlways("HostAllocator.allocate");
    handlerWorld = &world;
    handlerCalls = 0;
    std::set_new_handler(freeUpMemory);
    void* out = nullptr;
    EXPECT_EQ(lib_.getInterface(owner.storage(), &ids::ScriptClass, &ids::ScriptInterface, &out), kOk);
    std::set_new_handler(nullptr);
    EXPECT_EQ(handlerCalls, 3);
    // Three failed attempts, each followed by a handler call, and then the one that succeeds.
    EXPECT_EQ(world.allocator().requests().size(), 4u);
    ASSERT_NE(out, nullptr);
    static_cast<Unknown*>(out)->release();
    owner.releaseHostReference();
}

TEST_F(ModuleFrame, ANewHandlerThatThrowsEndsTheAllocationWithoutAnException) {
    if (!kLibrarySharesTheNewHandler) GTEST_SKIP() << "the library's new-handler is its own runtime's";
    refhost::Instance& owner = host.newInstance(ids::ScriptClass, "owner");
    world.faults().failAlways("HostAllocator.allocate");
    std::set_new_handler(giveUp);
    void* out = &out;
    // The exception must stop inside the library and come out as a code; passing through would
    // also skip the line that removes the handler.
    EXPECT_EQ(lib_.getInterface(owner.storage(), &ids::ScriptClass, &ids::ScriptInterface, &out), ErrOutOfMemory);
    std::set_new_handler(nullptr);
    EXPECT_EQ(out, nullptr);
    owner.releaseHostReference();
}
