// The cast-argument rule and the cast methods: properties, index, used members, names, selection.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "movie_fixture.h"

using namespace pellumor;
namespace sel = refhost::sel;
using refhost::ErrBadValue;
using refhost::ErrNotFound;

namespace {

// The movie holds two casts in these tests: the internal one is index 1 and "Sounds" is index 2,
// so the next cast added gets index 3.
class CastMethods : public MovieTest {
protected:
    refhost::Cast& sounds = movie.addCast("Sounds");

    // The "selection" of the internal cast, as the host keeps it.
    void select(const ScriptValue& selection) {
        internal.properties().put(world.symbol("selection"), selection);
    }
    refhost::CallOutcome getCastSel() { return call(sel::getCastSel, {integer(1)}); }
};

// A failure code for injected faults: finding it in an outcome shows that the method passed the
// failing host call's own code on unchanged.
constexpr Result kInjected = code(0x80046661);

}  // namespace

TEST_F(CastMethods, AnIntegerNamesACastByIndexAnyOtherValueByName) {
    sounds.properties().define("preloadMode", integer(2));
    EXPECT_EQ(result(call(sel::castProp, {integer(2), string("preloadMode")})), "2");
    EXPECT_EQ(result(call(sel::castProp, {string("SOUNDS"), string("preloadMode")})), "2");
    EXPECT_EQ(result(call(sel::castProp, {world.symbolValue("sounds"), string("name")})), "\"Sounds\"");
    // The trace shows which lookup ran: the integer went to getCast, while the string and the
    // symbol went to getCastByName with their spelling unchanged. "SOUNDS" still finds "Sounds",
    // so ignoring case is the host's part, not the method's.
    EXPECT_EQ(lines("HostMovie.getCast"), (std::vector<std::string>{"HostMovie.getCast 2", "HostMovie.getCastByName SOUNDS",
                                                                    "HostMovie.getCastByName sounds"}));
}

TEST_F(CastMethods, ACastNameReachesTheHostAsAtMost31Characters) {
    const std::string name(40, 'c');
    // The cast carries the first 31 of the 40 characters, so the lookup succeeds only if the
    // method shortens the argument in the same way.
    movie.addCast(name.substr(0, 31));
    EXPECT_EQ(result(call(sel::indexOfCast, {string(name)})), "3");
    EXPECT_EQ(lines("HostMovie.getCastByName"), std::vector<std::string>{"HostMovie.getCastByName " + name.substr(0, 31)});
}

TEST_F(CastMethods, NoCastEndsEveryMethodWithTheLookupsCodeAndTouchesNothing) {
    struct Case {
        int32_t selector;
        int args;
    } cases[] = {
        {sel::castProp, 2},  {sel::setCastProp, 3}, {sel::indexOfCast, 1}, {sel::usedMemList, 1},
        {sel::memNameToInd, 2}, {sel::getCastSel, 1}, {sel::createMem, 3},  {sel::deleteMem, 2},
        {sel::dupeMem, 4},
    };
    // Only the first argument is wrong in each call: index 9 or the name "Nowhere". The others are
    // the integer 1, in the number the selector needs, so the argument count check passes and the
    // cast lookup is what fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        for (const ScriptValue& missing : {integer(9), string("Nowhere")}) {
            // Cleared before each call, so that the check for HostCast lines sees this call alone.
            world.trace().clear();
            std::vector<ScriptValue> args(static_cast<size_t>(c.args), integer(1));
            args[0] = missing;
            const refhost::CallOutcome out = call(c.selector, args);
            EXPECT_EQ(out.code, ErrNotFound);
            EXPECT_FALSE(out.touched);
            EXPECT_TRUE(lines("HostCast").empty()) << "no call into a cast it did not receive";
        }
    }
}

TEST_F(CastMethods, ACastArgumentWithoutTextFormEndsBeforeAnythingIsHeld) {
    // The first toString call is the one for the cast argument. Failing it must end the method
    // before the name lookup, and the count of 1 below includes the failed call itself.
    world.faults().failOn("HostValues.toString", 1, kInjected);
    const refhost::CallOutcome out = call(sel::castProp, {string("Sounds"), string("name")});
    EXPECT_EQ(out.code, kInjected);
    EXPECT_FALSE(out.touched);
    EXPECT_EQ(world.trace().count("HostMovie.getCastByName"), 0);
    EXPECT_EQ(world.trace().count("HostValues.toString"), 1) << "the property argument is not read";
}

TEST_F(CastMethods, CastPropSetsTheResultExactlyWhenTheReadSucceeds) {
    const refhost::CallOutcome read = call(sel::castProp, {integer(1), string("name")});
    EXPECT_EQ(read.code, kOk);
    EXPECT_EQ(result(read), "\"Internal\"");

    const refhost::CallOutcome unknown = call(sel::castProp, {integer(1), string("noSuchProperty")});
    EXPECT_EQ(unknown.code, ErrNotFound);
    EXPECT_FALSE(unknown.touched);
    // Two calls, two releases: the cast is given back after the failed read just as after the
    // successful one.
    EXPECT_EQ(world.trace().count("HostCast.release"), 2);
}

TEST_F(CastMethods, SetCastPropPassesTheSetsCodeAndSetsNoResult) {
    // A setter leaves the result untouched even on success, so the new value is checked in the
    // cast's own properties instead.
    const refhost::CallOutcome set = call(sel::setCastProp, {integer(2), string("preloadMode"), integer(1)});
    EXPECT_EQ(set.code, kOk);
    EXPECT_FALSE(set.touched);
    EXPECT_EQ(world.text(sounds.properties().value("preloadMode")), "1");

    const refhost::CallOutcome renamed = call(sel::setCastProp, {string("Sounds"), string("name"), string("Music")});
    EXPECT_EQ(renamed.code, kOk);
    EXPECT_EQ(sounds.castName(), "Music");

    // The host refuses a string for this integer property, and its code is the call's answer.
    const refhost::CallOutcome refused = call(sel::setCastProp, {integer(2), string("preloadMode"), string("soon")});
    EXPECT_EQ(refused.code, ErrBadValue);
    EXPECT_FALSE(refused.touched);
}

// Unlike castProp, this method stores a result even when its query fails: the caller sees the
// failure code together with the index 0.
TEST_F(CastMethods, IndexOfCastGivesTheIndexAlsoWithAFailedQuerysCode) {
    EXPECT_EQ(result(call(sel::indexOfCast, {string("Sounds")})), "2");

    world.faults().failAlways("HostCast.indexInMovie", kInjected);
    const refhost::CallOutcome failed = call(sel::indexOfCast, {string("Sounds")});
    EXPECT_EQ(failed.code, kInjected);
    EXPECT_EQ(result(failed), "0");
}

TEST_F(CastMethods, UsedMemListListsTheUsedIndicesInOrder) {
    // A cast without members gives an empty list, not an error.
    EXPECT_EQ(result(call(sel::usedMemList, {integer(2)})), "[]");

    // Added as 5, 1, 2 and expected as 1, 2, 5: the order is that of the indices, not of creation.
    internal.addMember(5, "bitmap");
    internal.addMember(1, "bitmap");
    internal.addMember(2, "text");
    const refhost::CallOutcome out = call(sel::usedMemList, {integer(1)});
    EXPECT_EQ(out.code, kOk);
    EXPECT_EQ(result(out), "[1, 2, 5]");
}

TEST_F(CastMethods, UsedMemListEndsQuietlyAtTheWalksFirstFailure) {
    for (int32_t index : {1, 2, 5, 8}) internal.addMember(index, "bitmap");
    // The second step of the walk fails when 1 and 2 are already listed. They stay in the result,
    // 5 and 8 are not reached, and the call still answers kOk.
    world.faults().failOn("HostCast.nextUsedIndex", 2, kInjected);
    const refhost::CallOutcome out = call(sel::usedMemList, {integer(1)});
    EXPECT_EQ(out.code, kOk);
    EXPECT_EQ(result(out), "[1, 2]");

    // Even a failed list creation is answered with kOk here; the caller can tell only from the
    // missing result. getCastSel passes the same failure on.
    world.faults().failAlways("HostLists.newList", kInjected);
    const refhost::CallOutcome noList = call(sel::usedMemList, {integer(1)});
    EXPECT_EQ(noList.code, kOk);
    EXPECT_FALSE(noList.touched);
}

TEST_F(CastMethods, MemNameToIndTakesItsArgumentAsANameAlways) {
    // The member at index 3 is named "three" and the one at index 7 is named "3", so the two
    // readings of the integer 3 give different answers.
    internal.addMember(3, "bitmap", "three");
    internal.addMember(7, "bitmap", "3");
    internal.addMember(9, "text", "Title");
    EXPECT_EQ(result(call(sel::memNameToInd, {integer(1), string("title")})), "9");
    // The integer 3 is looked up by its text form, not taken as index 3.
    EXPECT_EQ(result(call(sel::memNameToInd, {integer(1), integer(3)})), "7");

    // An unknown name gives the lookup's code and also the result 0, as indexOfCast does when its
    // query fails.
    const refhost::CallOutcome unknown = call(sel::memNameToInd, {integer(1), string("Nobody")});
    EXPECT_EQ(unknown.code, ErrNotFound);
    EXPECT_EQ(result(unknown), "0");
}

// Each item that is a list with integers in its first two places counts as a range, both ends
// included; other items are skipped without an error. Ranges are expanded in their given order and
// not merged: 2 to 4 and then 3 to 6 give 2, 3, 4, 3, 4, 5, 6. A start above its end gives
// nothing. The two extreme cases guard the loop's end: counting past 2147483647 would overflow, so
// the walk has to stop at the last value itself.
TEST_F(CastMethods, GetCastSelExpandsTheSelectionsRanges) {
    struct Case {
        const char* name;
        std::vector<ScriptValue> selection;
        const char* indices;
    } cases[] = {
        {"two ranges", {range(3, 5), range(9, 9)}, "[3, 4, 5, 9]"},
        {"a reversed range", {range(5, 3)}, "[]"},
        {"overlapping ranges", {range(2, 4), range(3, 6)}, "[2, 3, 4, 3, 4, 5, 6]"},
        {"empty", {}, "[]"},
        {"an integer item", {integer(7), range(1, 2)}, "[1, 2]"},
        {"one element", {list({integer(4)}), range(6, 6)}, "[6]"},
        {"bounds that are no integers", {list({string("a"), integer(3)}), list({integer(1), string("b")})}, "[]"},
        {"elements after the second", {list({integer(1), integer(2), integer(99)})}, "[1, 2]"},
        {"up to the largest integer",
         {range(std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max())},
         "[2147483646, 2147483647]"},
        {"down from the smallest integer",
         {range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 1)},
         "[-2147483648, -2147483647]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the selection of the previous case, so one cast serves the whole table.
        select(list(c.selection));
        const refhost::CallOutcome out = getCastSel();
        EXPECT_EQ(out.code, kOk);
        EXPECT_EQ(result(out), c.indices);
    }
}

TEST_F(CastMethods, GetCastSelReleasesTheCastBeforeBuildingTheList) {
    select(list({range(1, 2)}));
    getCastSel();
    const std::vector<std::string> ops = world.trace().ops("Host");
    // The first release in the trace must come before the list creation, which shows that the
    // selection is expanded without the cast being held.
    const auto released = std::find(ops.begin(), ops.end(), "HostCast.release");
    const auto listMade = std::find(ops.begin(), ops.end(), "HostLists.newList");
    ASSERT_NE(released, ops.end());
    EXPECT_LT(released, listMade);
}

TEST_F(CastMethods, AFailedAppendEndsTheWalk) {
    // Without the stop this range would take two thousand million appends.
    select(list({range(1, std::numeric_limits<int32_t>::max()), range(4, 5)}));
    // The appends of 1 and 2 succeed and the third fails. The count of exactly 3 shows that both
    // loops stop: neither the rest of the first range nor the second range is tried.
    world.faults().failOn("HostLists.append", 3, kInjected);
    const refhost::CallOutcome out = getCastSel();
    EXPECT_EQ(out.code, kOk);
    EXPECT_EQ(result(out), "[1, 2]");
    EXPECT_EQ(world.trace().count("HostLists.append"), 3);
}

// Two different causes give the same code: a selection that is an integer, and a getProp failure,
// whose own code is replaced by ErrNotAList.
TEST_F(CastMethods, ASelectionThatIsNoListIsReportedAndTouchesNothing) {
    select(integer(5));
    const refhost::CallOutcome out = getCastSel();
    EXPECT_EQ(out.code, ErrNotAList);
    EXPECT_FALSE(out.touched);

    // A selection that cannot be read is no list either.
    select(list({range(1, 1)}));
    world.faults().failAlways("HostCast.getProp", kInjected);
    const refhost::CallOutcome unread = getCastSel();
    EXPECT_EQ(unread.code, ErrNotAList);
    EXPECT_FALSE(unread.touched);
}

// The list creation's code reaches the caller here, whereas usedMemList answers kOk for the same
// fault.
TEST_F(CastMethods, GetCastSelPassesTheListCreationsCode) {
    select(list({range(1, 3)}));
    world.faults().failAlways("HostLists.newList", kInjected);
    const refhost::CallOutcome out = getCastSel();
    EXPECT_EQ(out.code, kInjected);
    EXPECT_FALSE(out.touched);
}
