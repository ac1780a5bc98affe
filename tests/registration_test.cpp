// Register: the host check and the two registry entries.
#include <fstream>
#include <iterator>

#include "host/identifiers.h"
#include "host_test.h"

using namespace pellumor;

namespace {

// Binary mode keeps the line ends as stored, since the table is compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string expectedMessageTable() {
    std::ifstream in(PELLUMOR_SOURCE_DIR "/tests/data/message_table.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Registration : public HostTest {};

}  // namespace

TEST_F(Registration, EntersLoadControlThenTheByteExactMessageTable) {
    ASSERT_EQ(host.registerModule(), kOk);
    const auto& entries = world.cache().entries;
    // An ASSERT, because the checks below index both entries.
    ASSERT_EQ(entries.size(), 2u);

    EXPECT_TRUE(entries[0]->classId == ids::ScriptClass);
    EXPECT_TRUE(entries[0]->interfaceId == ids::LoadControlOptions);
    ASSERT_EQ(entries[0]->puts.size(), 1u);
    EXPECT_EQ(entries[0]->puts[0].key, "XtraLoadControlOptions");
    EXPECT_EQ(entries[0]->puts[0].type, 3);
    EXPECT_EQ(entries[0]->puts[0].integer, 3);
    EXPECT_EQ(entries[0]->puts[0].size, 0u);

    EXPECT_TRUE(entries[1]->classId == ids::ScriptClass);
    EXPECT_TRUE(entries[1]->interfaceId == ids::ScriptInterface);
    ASSERT_EQ(entries[1]->puts.size(), 1u);
    EXPECT_EQ(entries[1]->puts[0].key, "msgTable");
    EXPECT_EQ(entries[1]->puts[0].type, 9);
    EXPECT_EQ(entries[1]->puts[0].size, 0u);
    const std::string expected = expectedMessageTable();
    // Checked before the comparison, so that an unread data file stops the test here.
    ASSERT_EQ(expected.size(), 3478u);
    EXPECT_EQ(entries[1]->puts[0].text, expected);

    // After the registration interface object itself, one buffer for the table, freed again.
    EXPECT_EQ(world.allocator().requests().back(), 3480u);
    // Counts every block, so the registration interface object must be gone as well as the table's
    // buffer.
    EXPECT_EQ(world.allocator().liveBlocks(), 0u);
    EXPECT_EQ(world.trace().count("HostAppInfo.release"), 1);
}

TEST_F(Registration, ChecksTheHostNameAndVersion) {
    struct Case {
        const char* name;
        const char* version;
        Result code;
    };
    // The accepted versions fit a test of the first character alone, as a signed char against '6':
    // "10.1" begins with '1' and is refused, "\x7f" is 127 and passes, "\x80" is -128 and is
    // refused, and "" offers only its terminating zero. The name must match exactly, in case and
    // length.
    const Case cases[] = {
        {"Director", "6.0", kOk},
        {"Director", "7", kOk},
        {"Director", "8.5", kOk},
        {"Director", "9", kOk},
        {"Director", "\x7f", kOk},
        {"Director", "5.0.1", ErrHostTooOld},
        {"Director", "10.1", ErrHostTooOld},
        {"Director", "", ErrHostTooOld},
        {"Director", "\x80", ErrHostTooOld},
        {"director", "8", ErrServiceMissing},
        {"Director MX", "8", ErrServiceMissing},
        {"Directo", "8", ErrServiceMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.version);
        // A new host for each row, so entries and release counts start from nothing.
        refhost::Host fresh;
        // Info string 5 holds the host's name and 6 its version; both are set before
        // registerModule reads them.
        fresh.world().appInfo().set(5, c.name);
        fresh.world().appInfo().set(6, c.version);
        EXPECT_EQ(fresh.registerModule(), c.code);
        // Both sides are booleans: a refused host must have no entry at all, an accepted one at
        // least one.
        EXPECT_EQ(fresh.world().cache().entries.empty(), c.code != kOk);
        EXPECT_EQ(fresh.world().trace().count("HostAppInfo.release"), 1);
    }
}

TEST_F(Registration, FailuresBeforeTheEntriesReturnTheHostsCode) {
    struct Case {
        const char* op;
        int nth;
        size_t entries;
    };
    // The last column is how many entries exist after the failure. An entry is added before its
    // value is put, so a failing second put leaves 2, while a failing second addRegistryEntry
    // leaves only the load control entry.
    const Case cases[] = {
        {"HostCallback.queryService", 1, 0},
        {"HostAppInfo.getInfoString", 1, 0},
        {"HostAppInfo.getInfoString", 2, 0},
        {"HostRegistryEntry.put", 2, 2},  // storing the table: the buffer is freed all the same
        {"HostCache.addRegistryEntry", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " #" + std::to_string(c.nth));
        refhost::Host fresh;
        fresh.world().faults().failOn(c.op, c.nth, 0x80041234);
        EXPECT_EQ(fresh.registerModule(), code(0x80041234));
        EXPECT_EQ(fresh.world().cache().entries.size(), c.entries);
    }
}

// The first call of either operation belongs to the load control entry, so failing it must still
// give kOk and the full table.
TEST_F(Registration, AFailingLoadControlEntryDoesNotStopTheMessageTable) {
    for (const char* op : {"HostCache.addRegistryEntry", "HostRegistryEntry.put"}) {
        SCOPED_TRACE(op);
        refhost::Host fresh;
        fresh.world().faults().failOn(op, 1);
        EXPECT_EQ(fresh.registerModule(), kOk);
        EXPECT_EQ(fresh.messageTable(), expectedMessageTable());
    }
}

TEST_F(Registration, NoMemoryForTheTableLeavesTheEntryEmpty) {
    world.faults().failOn("HostAllocator.allocate", 2);  // the first is the interface object
    EXPECT_EQ(host.registerModule(), ErrOutOfMemory);
    ASSERT_EQ(world.cache().entries.size(), 2u);
    // The entry was added before the buffer was requested, so it remains, with nothing put in it.
    EXPECT_TRUE(world.cache().entries[1]->puts.empty());
    EXPECT_EQ(world.trace().count("HostAppInfo.release"), 1);
}
