// Member creation, deletion and duplication.
#include "movie_fixture.h"

using namespace pellumor;
namespace sel = refhost::sel;
using refhost::ErrNotFound;
using refhost::ErrRefused;

namespace {

// Drives createMem, deleteMem and dupeMem through the fixture's call() against two casts, Internal
// and Art, that both hold a member called Logo. A name looked up in the wrong cast therefore shows
// up as a change on the wrong side. The tests compare the returned code, the members left in the
// casts and the trace, whose release lines give the order in which casts were let go. Injected
// conversion failures are counted from the moment the fault is set, so the position of a string
// argument in the call decides which conversion fails.
class MemberMethods : public MovieTest {
protected:
    // Internal is cast 1, so this one becomes cast 2 and the tests may address it as "Art" or as
    // 2. The initialiser runs before the constructor body, which already adds a member to it.
    refhost::Cast& art = movie.addCast("Art");

    // Internal leaves indices 1 and 3 free and Art has just index 1 taken. Several tests rely on
    // these gaps, for a free target as well as for a member that does not exist.
    MemberMethods() {
        internal.addMember(2, "bitmap", "Logo");
        internal.addMember(4, "text", "Title");
        art.addMember(1, "bitmap", "Logo");
    }

    // The casts released, by name, in order.
    std::vector<std::string> castReleases() const {
        // A cast released twice appears twice, so comparing the whole vector checks the number of
        // releases as well as their order.
        std::vector<std::string> out;
        for (const auto& e : world.trace().entries())
            if (e.op == "HostCast.release") out.push_back(e.detail);
        return out;
    }
};

// Getting this code back shows that a method passed on the failed conversion's own code rather
// than one of its own.
constexpr Result kInjected = code(0x80047771);

}  // namespace

TEST_F(MemberMethods, CreateMemMakesAMemberOfTheNamedTypeAtTheIndex) {
    const refhost::CallOutcome out = call(sel::createMem, {string("Art"), integer(3), string("FilmLoop")});
    EXPECT_EQ(out.code, kOk);
    EXPECT_FALSE(out.touched);
    // Fatal on purpose: the next line dereferences the member.
    ASSERT_NE(art.member(3), nullptr);
    EXPECT_EQ(art.member(3)->typeName(), "FilmLoop");
}

TEST_F(MemberMethods, CreateMemAnswersZeroWhateverTheCastMadeOfIt) {
    struct Case {
        const char* name;
        ScriptValue index;
        const char* type;
    } cases[] = {
        {"an index taken", integer(2), "text"},
        {"a type the host does not know", integer(6), "hologram"},
        {"a member name as index", string("Logo"), "bitmap"},
    };
    // The cases run against the same cast, so one check after the loop covers them: a member made
    // at 6 would show in the index list, and index 2 must still be the bitmap, not the text asked
    // for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const refhost::CallOutcome out = call(sel::createMem, {integer(1), c.index, string(c.type)});
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
    }
    EXPECT_EQ(internal.usedIndices(), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(internal.member(2)->typeName(), "bitmap");
    // Logo does exist in this cast at index 2, so a lookup by name would have succeeded; the count
    // shows that none was tried.
    EXPECT_EQ(world.trace().count("HostCast.indexOfName"), 0) << "the index has no name form";
}

TEST_F(MemberMethods, DeleteMemDeletesByIndexOrByNameInTheSameCast) {
    const refhost::CallOutcome byIndex = call(sel::deleteMem, {integer(1), integer(4)});
    EXPECT_EQ(byIndex.code, kOk);
    EXPECT_FALSE(byIndex.touched);
    EXPECT_EQ(internal.usedIndices(), std::vector<int32_t>{2});

    // Names match without regard to case: "logo" finds Art's Logo at index 1, while Internal's
    // Logo at index 2 stays.
    EXPECT_EQ(call(sel::deleteMem, {string("Art"), string("logo")}).code, kOk);
    EXPECT_EQ(art.member(1), nullptr);
    EXPECT_NE(internal.member(2), nullptr) << "the name is looked up in the cast given";
}

TEST_F(MemberMethods, DeleteMemNeverDeletesAMemberItsArgumentDidNotName) {
    const refhost::CallOutcome unknown = call(sel::deleteMem, {integer(1), string("Nobody")});
    EXPECT_EQ(unknown.code, ErrNotFound);
    const refhost::CallOutcome empty = call(sel::deleteMem, {integer(1), integer(3)});
    EXPECT_EQ(empty.code, ErrNotFound);
    EXPECT_EQ(internal.usedIndices(), (std::vector<int32_t>{2, 4}));
}

TEST_F(MemberMethods, DeleteMemPassesAMemberNamesFailedConversion) {
    // The cast is given as a number, so the first text conversion is the member name. Title
    // exists, which leaves the injected failure as the reason that nothing is deleted. The cast is
    // already held by then and still has to be released.
    world.faults().failOn("HostValues.toString", 1, kInjected);
    const refhost::CallOutcome out = call(sel::deleteMem, {integer(1), string("Title")});
    EXPECT_EQ(out.code, kInjected);
    EXPECT_EQ(world.trace().count("HostCast.deleteMember"), 0);
    EXPECT_EQ(castReleases(), std::vector<std::string>{"Internal"});
}

TEST_F(MemberMethods, DupeMemLooksEachNameUpInItsOwnCast) {
    // Slot sits at 5 in Art and at 6 in Internal, so the index in the trace tells which cast was
    // searched.
    art.addMember(5, "text", "Slot");
    internal.addMember(6, "bitmap", "Slot");
    const refhost::CallOutcome out = call(sel::dupeMem, {integer(1), string("Title"), string("Art"), string("Slot")});
    EXPECT_EQ(out.code, kOk);
    EXPECT_FALSE(out.touched);
    // The copy replaced Art's "Slot"; Internal's "Slot" is untouched.
    ASSERT_NE(art.member(5), nullptr);
    EXPECT_EQ(art.member(5)->memberName(), "Title");
    EXPECT_EQ(art.member(5)->typeName(), "text");
    EXPECT_EQ(internal.member(6)->memberName(), "Slot");
    // Source index first, then destination: Title is 4 in Internal and Slot is 5 in Art. A lookup
    // in the source cast would have given "4 6".
    EXPECT_EQ(lines("HostCast.duplicateMember"), std::vector<std::string>{"HostCast.duplicateMember 4 5"});
}

TEST_F(MemberMethods, DupeMemWithinOneCastLooksBothNamesUpThere) {
    internal.addMember(9, "bitmap", "Target");
    art.addMember(3, "bitmap", "Target");
    EXPECT_EQ(call(sel::dupeMem, {integer(1), string("Logo"), string("Internal"), string("target")}).code, kOk);
    EXPECT_EQ(lines("HostCast.duplicateMember"), std::vector<std::string>{"HostCast.duplicateMember 2 9"});
    EXPECT_EQ(internal.member(9)->memberName(), "Logo");
    EXPECT_EQ(art.member(3)->memberName(), "Target");
    // The cast is obtained once as source and once as destination, even though both arguments mean
    // the same one, so two releases are due.
    EXPECT_EQ(castReleases(), (std::vector<std::string>{"Internal", "Internal"}));
}

TEST_F(MemberMethods, DupeMemCopiesTheMemberAndPassesTheHostsCode) {
    // The property is defined on the source alone; finding it on Art's new member shows that the
    // copy carries properties along, not just type and name.
    internal.member(4)->properties().define("comments", string("headline"), refhost::PropertyBag::Accepts::String);
    EXPECT_EQ(call(sel::dupeMem, {integer(1), integer(4), integer(2), integer(2)}).code, kOk);
    ASSERT_NE(art.member(2), nullptr);
    EXPECT_EQ(world.text(art.member(2)->properties().value("comments")), "headline");

    // A destination name the cast does not know gives index 0, which the host refuses.
    EXPECT_EQ(call(sel::dupeMem, {integer(1), integer(4), integer(2), string("Nobody")}).code, ErrRefused);
    // Index 3 is empty in Internal while 6 is a free place in Art, so the code can come from the
    // missing source alone.
    EXPECT_EQ(call(sel::dupeMem, {integer(1), integer(3), integer(2), integer(6)}).code, ErrNotFound) << "no source";
    EXPECT_EQ(art.usedIndices(), (std::vector<int32_t>{1, 2}));
}

TEST_F(MemberMethods, DupeMemFailuresReleaseTheCastsHeldDestinationFirst) {
    struct Case {
        const char* name;
        std::vector<ScriptValue> args;
        // Counts text conversions within the one call. With "Logo" and "Art" both given as text, 2
        // is the destination cast; when that cast is given as the number 2, the second conversion
        // is "Last", the destination member.
        int failingConversion;
        std::vector<std::string> released;
        const char* unread;  // an argument that must not be converted
    } cases[] = {
        {"the source member", {integer(1), string("Logo"), string("Art"), string("Logo")}, 1, {"Internal"}, "\"Art\""},
        {"the destination cast", {integer(1), string("Logo"), string("Art"), string("Last")}, 2, {"Internal"},
         "\"Last\""},
        {"the destination member", {integer(1), string("Logo"), integer(2), string("Last")}, 2, {"Art", "Internal"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the releases of the previous case would be counted again in castReleases().
        world.trace().clear();
        world.faults().failOn("HostValues.toString", c.failingConversion, kInjected);
        const refhost::CallOutcome out = call(sel::dupeMem, c.args);
        world.faults().clearAll();
        EXPECT_EQ(out.code, kInjected);
        EXPECT_FALSE(out.touched);
        // In the third case both casts are held when the failure comes, and the destination must
        // go before the source: Art, then Internal.
        EXPECT_EQ(castReleases(), c.released);
        EXPECT_EQ(world.trace().count("HostCast.duplicateMember"), 0);
        if (c.unread == nullptr) continue;
        // Arguments after the failing one must stay unconverted. The search text includes the
        // quotation marks, so it matches the argument's literal form in the trace.
        for (const std::string& line : lines("HostValues.to")) EXPECT_EQ(line.find(c.unread), std::string::npos) << line;
    }
}

TEST_F(MemberMethods, DupeMemWithNoDestinationCastReleasesTheSource) {
    // The source cast is obtained before the destination is looked up, so it must be released
    // although the copy never starts.
    const refhost::CallOutcome out = call(sel::dupeMem, {integer(1), integer(2), string("Nowhere"), integer(1)});
    EXPECT_EQ(out.code, ErrNotFound);
    EXPECT_EQ(castReleases(), std::vector<std::string>{"Internal"});
    EXPECT_EQ(world.trace().count("HostCast.duplicateMember"), 0);
}
