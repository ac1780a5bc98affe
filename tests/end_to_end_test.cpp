// The whole path a host takes, through the five exports alone.
#include "host/identifiers.h"
#include "host_test.h"

using namespace pellumor;

TEST(EndToEnd, EnumerateRegisterCreateCallReleaseUnload) {
    refhost::Host host;
    refhost::World& world = host.world();
    refhost::Library& lib = host.library();

    ClassInfoRecord* records = nullptr;
    ASSERT_EQ(lib.getClassInfo(world.allocator().self(), &records), kOk);
    int classes = 0;
    // The list has no count; a record with the null class id ends it. Each comparison adds 1 or 0,
    // so this counts the records offering a class factory.
    for (ClassInfoRecord* r = records; !(r->classId == ids::Null); ++r) classes += r->interfaceId == ids::ClassFactory;
    EXPECT_EQ(classes, 2);
    // The records came from the allocator passed in and are the caller's to free, after the loop
    // has read them.
    world.allocator().freeHostBlock(records);

    ASSERT_EQ(host.registerModule(), kOk);
    // Pins the table's exact length, so even one added or lost character fails here.
    EXPECT_EQ(host.messageTable().size(), 3478u);

    refhost::ScriptObject& object = host.newObject();
    for (int32_t selector : {0, 49, -1}) {
        const refhost::CallOutcome out = object.call(selector);
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
    }
    // The live object alone keeps the library in use: dropping it turns the answer to kOk.
    EXPECT_EQ(lib.canUnloadNow(), ErrStillInUse);
    host.drop(object);
    EXPECT_EQ(lib.canUnloadNow(), kOk);
    host.finish();
    EXPECT_TRUE(world.problems().empty());
}
