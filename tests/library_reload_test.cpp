// A host may unload the library once DllCanUnloadNow answers 0 and load it again later, many
// times in one process; every load starts the module afresh, and neither an unload nor the
// process's end afterwards may fail.
#include <gtest/gtest.h>

#include <string>

#include "host/identifiers.h"
#include "refhost/host.h"

using namespace pellumor;

TEST(LibraryReload, LoadsAndUnloadsManyTimesWithObjectsMadeAndDroppedInBetween) {
    const std::string path = refhost::defaultLibraryPath();
    // Run among other tests in one process, the library stays loaded through their hold on it;
    // run alone, as CTest runs it, each cycle below really unloads it.
    const bool heldElsewhere = refhost::libraryLoaded(path);
    constexpr int kCycles = 200;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        {
            refhost::OwnedLibrary library(path);
            ASSERT_TRUE(refhost::libraryLoaded(path));
            refhost::Host host(library.entries());
            ASSERT_EQ(host.registerModule(), kOk);
            refhost::ScriptObject& first = host.newObject();
            refhost::ScriptObject& second = host.newObject();
            // A count of 0 each time: nothing of an earlier load's objects survives.
            EXPECT_EQ(library.entries().canUnloadNow(), ErrStillInUse);
            const refhost::CallOutcome casts = first.call(refhost::sel::castCount);
            EXPECT_EQ(casts.code, kOk);
            EXPECT_TRUE(casts.touched);
            EXPECT_EQ(second.call(refhost::sel::movieProp, {host.world().symbolValue("frame")}).code, kOk);
            host.drop(first);
            EXPECT_EQ(library.entries().canUnloadNow(), ErrStillInUse);
            host.drop(second);
            ASSERT_EQ(library.entries().canUnloadNow(), kOk);
            host.finish();
        }
        ASSERT_EQ(refhost::libraryLoaded(path), heldElsewhere);
    }
}
