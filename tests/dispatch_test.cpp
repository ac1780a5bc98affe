// Call: the active movie and score per call, the selector table and the argument rule.
#include <sstream>

#include "host/identifiers.h"
#include "host_test.h"

using namespace pellumor;

namespace {

class Dispatch : public HostTest {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees slots left behind by another.
    // The base class's host is constructed before this initializer uses it.
    refhost::ScriptObject& object = host.newObject();
};

// The script arguments each method line declares (a final "*" adds none), by selector.
std::vector<int> declaredArguments(const std::string& table) {
    std::vector<int> counts;
    std::istringstream lines(table);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Two leading lines and those starting with "-- " add no entry. What remains keeps table
        // order, so entry 0 belongs to selector 1.
        if (++number <= 2 || line.compare(0, 3, "-- ") == 0) continue;
        if (line.compare(0, 2, "* ") == 0) {
            counts.push_back(-1);  // global handler
            continue;
        }
        // Cuts the line at its trailing remark, so commas in that text are not counted. Without a
        // remark, find() gives npos and the whole line stays.
        const std::string head = line.substr(0, line.find(" --"));
        int args = 0;
        // Counts the commas whose next non-blank character exists and is not '*'. Text before the
        // first comma never counts. For "name object me, integer a, *" the comma before "integer
        // a" counts and the one before "*" does not, giving 1.
        for (size_t at = head.find(','); at != std::string::npos; at = head.find(',', at + 1)) {
            const std::string next = head.substr(at + 1);
            if (next.find_first_not_of(' ') != std::string::npos && next[next.find_first_not_of(' ')] != '*') ++args;
        }
        counts.push_back(args);
    }
    return counts;
}

}  // namespace

TEST_F(Dispatch, SelectorsOutsideTheTableAnswerZeroAndTouchNothing) {
    // 0 and 49 lie just outside the table's 1 to 48. The smallest 32-bit value is written as a
    // subtraction because 2147483648 does not fit an int before the minus is applied.
    for (int32_t selector : {0, 49, -1, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(selector);
        world.trace().clear();
        const refhost::CallOutcome out = object.call(selector, {world.integer(1)});
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
        // Even an unknown selector costs one movie and one score, each given back before the call
        // returns. The trace is cleared per selector, so the expected count is 1 and not a running
        // total.
        EXPECT_EQ(world.trace().count("HostPlayer.getActiveMovie"), 1);
        EXPECT_EQ(world.trace().count("HostMovie.release"), 1);
        EXPECT_EQ(world.trace().count("HostScore.release"), 1);
        EXPECT_EQ(object.slot(11), nullptr);
        EXPECT_EQ(object.slot(14), nullptr);
    }
}

TEST_F(Dispatch, NoActiveMovieStopsEverySelectorWithThePlayersCode) {
    world.faults().failAlways("HostPlayer.getActiveMovie", 0x80041111);
    // The range takes in 0 and 49 as well, so selectors without a method must report the player's
    // code too, instead of the kOk they give when a movie is there.
    for (int32_t selector = 0; selector <= 49; ++selector) {
        const refhost::CallOutcome out = object.call(selector, {world.integer(800), world.integer(600), world.integer(16)});
        EXPECT_EQ(out.code, code(0x80041111)) << selector;
        EXPECT_FALSE(out.touched);
    }
    EXPECT_EQ(world.trace().count("HostMovie.getScore"), 0);
    EXPECT_EQ(world.trace().count("HostMovie.release"), 0) << "a failed getActiveMovie's output is the host's";
}

TEST_F(Dispatch, NoScoreStopsTheCallAndReleasesTheMovie) {
    world.faults().failAlways("HostMovie.getScore", 0x80042222);
    const refhost::CallOutcome out = object.call(refhost::sel::castCount);
    EXPECT_EQ(out.code, code(0x80042222));
    // The movie was already obtained when getScore failed, so it needs its one release. No score
    // was obtained, so none may be released.
    EXPECT_EQ(world.trace().count("HostMovie.release"), 1);
    EXPECT_EQ(world.trace().count("HostScore.release"), 0);
    EXPECT_EQ(object.slot(11), nullptr);
    EXPECT_EQ(object.slot(14), nullptr);
}

TEST_F(Dispatch, ShortArgumentArraysAreRefusedWithoutReadingPastThem) {
    ASSERT_EQ(host.registerModule(), kOk);
    const std::vector<int> declared = declaredArguments(host.messageTable());
    // Guards the lookup below: selectors 1 to 48 read entries 0 to 47, and a shorter list would be
    // read past its end.
    ASSERT_EQ(declared.size(), 48u);
    for (int32_t selector = 1; selector <= 48; ++selector) {
        // restoreResolution counts as reading nothing, whatever its table line declares, because
        // it must also accept a call with a count of 0, as the next test checks.
        const int reads = selector == refhost::sel::restoreResolution ? 0 : declared[static_cast<size_t>(selector - 1)];
        if (reads <= 0) continue;  // global handlers and methods without arguments read nothing
        SCOPED_TRACE(selector);
        // A full count is one more than the declared arguments. With two declared, the counts 0, 1
        // and 2 are tried and each must be refused; 3 would be enough.
        for (int32_t count = 0; count < 1 + reads; ++count) {
            std::vector<ScriptValue> args(static_cast<size_t>(reads), world.integer(1));
            const refhost::CallOutcome out = object.callWithCount(selector, args, count);
            EXPECT_EQ(out.code, ErrTooFewArguments);
            EXPECT_FALSE(out.touched);
        }
    }
    // Compares totals over all the refused calls: a refusal that returned early without releasing
    // its movie would leave fewer releases than fetches.
    EXPECT_EQ(world.trace().count("HostMovie.release"), world.trace().count("HostPlayer.getActiveMovie"));
}

TEST_F(Dispatch, GlobalHandlersAndRestoreResolutionTakeAnyCount) {
    for (int32_t selector : {refhost::sel::dumpTypes, refhost::sel::dumpAppInfo, refhost::sel::restoreResolution}) {
        const refhost::CallOutcome out = object.callWithCount(selector, {}, 0);
        // Only the refusal for a short count is ruled out. These calls may still end with some
        // other code.
        EXPECT_NE(out.code, ErrTooFewArguments) << selector;
        EXPECT_FALSE(out.touched);
    }
}

TEST_F(Dispatch, NestedCallsReleaseEachFramesMovieAndScoreOnce) {
    // A host operation in the middle of a call calls the object again, twice deep.
    int depth = 0;
    // The hook runs while the outer call is still fetching its score, so the frames overlap. The
    // outer call raises depth to 1 and calls again, that call raises it to 2 and calls again, and
    // the third finds depth at 2 and returns. Without the check the recursion would not end.
    world.onOperation("HostMovie.getScore", [&] {
        if (depth >= 2) return;
        ++depth;
        object.call(0);
    });
    const refhost::CallOutcome out = object.call(0);
    EXPECT_EQ(out.code, kOk);
    // One outer call and two nested ones make three frames. Equal counts of fetches and releases
    // show that no inner frame released an outer frame's references or dropped its own.
    EXPECT_EQ(world.trace().count("HostPlayer.getActiveMovie"), 3);
    EXPECT_EQ(world.trace().count("HostMovie.release"), 3);
    EXPECT_EQ(world.trace().count("HostScore.release"), 3);
    EXPECT_EQ(world.movie().moduleRefs(), 0);
    EXPECT_EQ(object.slot(11), nullptr);
    EXPECT_EQ(object.slot(14), nullptr);
}

TEST_F(Dispatch, EverySelectorRunsItsMethod) {
    // Every selector answers something other than a crash, and none that its method is missing.
    for (int32_t selector = 1; selector <= 48; ++selector) {
        std::vector<ScriptValue> args(4, world.integer(1));
        const refhost::CallOutcome out = object.call(selector, args);
        // The arguments are four plain integers that need not suit a method, so other error codes
        // pass. Only the code for a missing method fails the test.
        EXPECT_NE(out.code, ErrMethodMissing) << selector;
    }
}
