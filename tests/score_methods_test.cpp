// movieToLoop and loopToMovie move a whole score between the movie and a filmloop member of
// cast 1; makeLoop writes a filmloop's frames into the member's own score.
#include "movie_fixture.h"

using namespace pellumor;
namespace sel = refhost::sel;
using refhost::ErrBadValue;
using refhost::ErrNotFound;

namespace {

// The code handed to injected failures. A test that expects it back shows that the method passed
// on the failed host call's own code, while one that expects kOk shows that the failure was
// swallowed.
constexpr Result kInjected = code(0x80047773);

// Every test starts from a movie score with a label in frame 2 and sprites in frames 1 and 3, so a
// copy that loses labels, frames or channels shows up as different media bytes. Cast 1 holds
// bitmaps at 2 and 3, which serve as sprite members and as members that are no filmloop. The
// results are read from the host's own model and from its trace, not only from the returned codes.
class ScoreMethods : public MovieTest {
protected:
    // A second cast beside cast 1, so that a method writing to the wrong cast leaves a member
    // here.
    refhost::Cast& art = movie.addCast("Art");

    ScoreMethods() {
        internal.addMember(2, "bitmap", "Ball");
        internal.addMember(3, "bitmap", "Wall");
        score.addFrames(2);
        score.frame(2).label = "middle";
        score.putSpriteValue(1, 4, "loc", world.point(10, 20));
        score.putSpriteValue(3, 4, "member", world.memberRef(1, 2));
        score.putSpriteValue(3, 9, "ink", world.integer(36));
    }

    // Call it just for an index that holds a filmloop: the expectations report a wrong member but
    // do not stop the test, and the member is dereferenced right after them.
    refhost::Score& loopOf(int32_t index) {
        refhost::Member* member = internal.member(index);
        EXPECT_NE(member, nullptr) << index;
        EXPECT_TRUE(member != nullptr && member->isFilmloop()) << index;
        return *member->loopScore();
    }
    // Compares property values by their literal text, so points, member references and integers
    // can all be checked against a plain string.
    std::string sprite(refhost::Score& of, int32_t frame, int32_t channel, const char* property) {
        return world.literal(of.spriteValue(frame, channel, property));
    }
    // Score operations on any score, not counting references.
    int scoreOperations() const {
        // The prefix test leaves out HostMovie.getScore and HostMember.getScore, which fetch a
        // score but do not work on it. Release and addRef are skipped because each call also
        // fetches and releases the movie's score, which would blur a count of zero.
        int n = 0;
        for (const auto& e : world.trace().entries())
            if (e.op.rfind("HostScore.", 0) == 0 && e.op != "HostScore.release" && e.op != "HostScore.addRef") ++n;
        return n;
    }
};

}  // namespace

TEST_F(ScoreMethods, MovieToLoopThenLoopToMovieRoundTripsTheScoreThroughCastOne) {
    // The media bytes stand for the whole score, so comparing them covers labels, frames and
    // sprites at once.
    const std::vector<uint8_t> original = score.toMedia();
    const refhost::CallOutcome made = call(sel::movieToLoop, {integer(6)});
    EXPECT_EQ(made.code, kOk);
    EXPECT_FALSE(made.touched);
    refhost::Score& loop = loopOf(6);
    EXPECT_EQ(loop.toMedia(), original);
    EXPECT_EQ(loop.frameCount(), 3);
    EXPECT_EQ(loop.frame(2).label, "middle");
    EXPECT_EQ(sprite(loop, 3, 4, "member"), "(member 2 of castLib 1)");
    EXPECT_EQ(score.toMedia(), original) << "the movie's own score is unchanged";

    // The movie's score changes; the filmloop brings the first one back.
    score.frame(2).label = "changed";
    // With the extra frames the movie's score is longer than the filmloop's. Equal bytes
    // afterwards mean that loopToMovie replaces the score whole and does not write over its first
    // frames only.
    score.addFrames(4);
    const refhost::CallOutcome back = call(sel::loopToMovie, {integer(6)});
    EXPECT_EQ(back.code, kOk);
    EXPECT_FALSE(back.touched);
    EXPECT_EQ(score.toMedia(), original);
    EXPECT_EQ(loop.toMedia(), original) << "the filmloop is unchanged";

    EXPECT_TRUE(art.usedIndices().empty());
    // The trace is not cleared between the two calls, so there is one line for each, and both ask
    // for cast 1.
    EXPECT_EQ(lines("HostMovie.getCast"), (std::vector<std::string>{"HostMovie.getCast 1", "HostMovie.getCast 1"}));
}

// The filmloop's score is written directly here, so loopToMovie is shown to work without a
// movieToLoop before it. The movie goes from its fixture score to two frames, and the "middle"
// label of frame 2 must go with the rest.
TEST_F(ScoreMethods, LoopToMovieTakesAFilmloopsOwnScore) {
    refhost::Member& loopMember = internal.addMember(8, "filmloop", "Spin");
    refhost::Score& loop = *loopMember.loopScore();
    loop.addFrames(2);
    loop.putSpriteValue(2, 1, "blend", world.integer(40));
    EXPECT_EQ(call(sel::loopToMovie, {integer(8)}).code, kOk);
    EXPECT_EQ(score.frameCount(), 2);
    EXPECT_EQ(sprite(score, 2, 1, "blend"), "40");
    EXPECT_EQ(score.frame(2).label, "");
    EXPECT_EQ(score.toMedia(), loop.toMedia());
}

// Both methods answer kOk whatever fails, so the trace and the models are the only evidence. Media
// that was got but never reached a set operation must be released once: with no cast 1,
// movieToLoop already holds the movie's media, hence 1. Once setMedia has been called no release
// follows, even for the bitmap, hence 0.
TEST_F(ScoreMethods, TheExchangeAnswersZeroAndSetsNoRecordWhoseGetFailed) {
    const std::vector<uint8_t> original = score.toMedia();
    struct Case {
        const char* name;
        int32_t selector;
        ScriptValue index;
        const char* fail;
        int releases;  // score media got and given back
        const char* set;  // the set operation, when one is made
    } cases[] = {
        {"the movie's score media cannot be got", sel::movieToLoop, integer(6), "HostMovie.getScoreMedia", 0, nullptr},
        {"no cast 1", sel::movieToLoop, integer(6), "HostMovie.getCast", 1, nullptr},
        // The member is made (what the host makes of createMember is its own) but never fetched.
        {"the member cannot be fetched", sel::movieToLoop, integer(6), "HostCast.getMember", 1, nullptr},
        // The index is read once the movie's score media is out; it goes back.
        {"an index that is no integer", sel::movieToLoop, string("6"), nullptr, 1, nullptr},
        {"a bitmap at the index", sel::movieToLoop, integer(3), nullptr, 0, "HostMember.setMedia"},
        {"a bitmap gives no score", sel::loopToMovie, integer(3), nullptr, 0, nullptr},
        {"no member at the index", sel::loopToMovie, integer(7), nullptr, 0, nullptr},
        {"the filmloop's score cannot be got", sel::loopToMovie, integer(5), "HostMember.getMedia", 0, nullptr},
        {"an index that is no integer", sel::loopToMovie, string("5"), nullptr, 0, nullptr},
    };
    // A real filmloop, so that the injected getMedia failure is what stops loopToMovie and not the
    // kind of member.
    internal.addMember(5, "filmloop", "Empty");
    std::vector<int32_t> used = {2, 3, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.trace().clear();
        // Fails the first call of the named operation. The faults are cleared after the call so
        // that one that never fired cannot reach the next case.
        if (c.fail != nullptr) world.faults().failOn(c.fail, 1, kInjected);
        const refhost::CallOutcome out = call(c.selector, {c.index});
        world.faults().clearAll();
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
        EXPECT_EQ(world.trace().count("HostMedia.releaseMedia"), c.releases);
        EXPECT_EQ(world.trace().count("HostMember.setMedia") + world.trace().count("HostMovie.setScoreMedia"),
                  c.set == nullptr ? 0 : 1);
        EXPECT_EQ(score.toMedia(), original);
        // Just this case gets past createMember with a free index, so member 6 is in use from here
        // on and is expected in the later cases too.
        const bool made = std::string(c.name) == "the member cannot be fetched";
        if (made) used.push_back(6);
        EXPECT_EQ(internal.usedIndices(), used);
    }
    EXPECT_EQ(loopOf(6).frameCount(), 0) << "the member that was made got no score";
    EXPECT_EQ(refhost::foldCase(internal.member(3)->typeName()), "bitmap");
}

// Frame k puts the sprite at 200 + 5 * (k - 1) on both axes, so three frames give 200, 205 and
// 210. A count of zero or below writes no frame but still makes the member and opens, updates and
// closes its score.
TEST_F(ScoreMethods, MakeLoopWritesOneFrameAFrameFrom200By5) {
    struct Case {
        int32_t destination;
        int32_t frames;
        int32_t written;
    } cases[] = {{10, 3, 3}, {11, 1, 1}, {12, 0, 0}, {13, -4, 0}};
    const std::vector<uint8_t> original = score.toMedia();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        world.trace().clear();
        const refhost::CallOutcome out = call(sel::makeLoop, {integer(c.destination), integer(2), integer(7), integer(c.frames)});
        EXPECT_EQ(out.code, kOk);
        EXPECT_FALSE(out.touched);
        refhost::Score& loop = loopOf(c.destination);
        // Stops the test on a wrong count, since the loop below reads sprites from each of these
        // frames.
        ASSERT_EQ(loop.frameCount(), c.written);
        for (int32_t k = 1; k <= c.written; ++k) {
            const std::string at = std::to_string(200 + 5 * (k - 1));
            EXPECT_EQ(sprite(loop, k, 7, "loc"), "point(" + at + ", " + at + ")") << k;
            EXPECT_EQ(sprite(loop, k, 7, "member"), "(member 2 of castLib 1)") << k;
            EXPECT_EQ(sprite(loop, k, 7, "forecolor"), "255") << k;
            EXPECT_EQ(sprite(loop, k, 7, "backcolor"), "0") << k;
        }
        for (const char* op : {"HostScore.openScore", "HostScore.beginUpdate", "HostScore.endUpdate",
                               "HostScore.closeScore", "HostMedia.memberRefToValue"})
            EXPECT_EQ(world.trace().count(op), 1) << op;
        // The member, foreground and background values serve every frame; a point is made per frame.
        EXPECT_EQ(world.trace().count("HostValues.fromInteger"), 2);
        EXPECT_EQ(world.trace().count("HostValues.fromPoint"), c.written);
        EXPECT_EQ(world.trace().count("HostScore.updateFrame"), c.written);
        // Three shared values plus one point per frame: six releases for three frames, three for
        // none.
        EXPECT_EQ(world.trace().count("HostValues.releaseValue"), 3 + c.written);
    }
    EXPECT_EQ(score.toMedia(), original) << "the movie's score is not written";
}

// The sprite is fetched after the score is opened and the three shared values are made, but before
// the update begins. A failure there must therefore undo exactly those two steps, and the new
// member stays behind without frames.
TEST_F(ScoreMethods, MakeLoopWithAChannelWithoutASpriteBeginsNoUpdateButClosesTheScore) {
    const refhost::CallOutcome out = call(sel::makeLoop, {integer(10), integer(2), integer(151), integer(3)});
    EXPECT_EQ(out.code, ErrNotFound);
    EXPECT_EQ(world.trace().count("HostScore.beginUpdate"), 0);
    EXPECT_EQ(world.trace().count("HostScore.closeScore"), 1);
    EXPECT_EQ(world.trace().count("HostValues.releaseValue"), 3);
    EXPECT_EQ(loopOf(10).frameCount(), 0);
}

// The counts show how far each failure gets. A failed open is 1, with no close after it. A failed
// member value is 2, open and close. A failed beginUpdate is 4: open, getSprite, beginUpdate and
// close, with no endUpdate for an update that never began.
TEST_F(ScoreMethods, MakeLoopMakesNoScoreOperationOnAScoreItDidNotObtain) {
    struct Case {
        const char* name;
        int32_t destination;
        const char* fail;
        Result expected;
        int scoreOperations;
    } cases[] = {
        {"a destination that cannot be fetched", 0, nullptr, ErrNotFound, 0},
        {"a bitmap gives no score", 3, nullptr, ErrBadValue, 0},
        {"no cast 1", 10, "HostMovie.getCast", kInjected, 0},
        {"the member's score cannot be got", 10, "HostMember.getScore", kInjected, 0},
        {"the score does not open", 10, "HostScore.openScore", kInjected, 1},
        {"the member value cannot be made", 10, "HostMedia.memberRefToValue", kInjected, 2},
        {"the update cannot begin", 10, "HostScore.beginUpdate", kInjected, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.trace().clear();
        if (c.fail != nullptr) world.faults().failOn(c.fail, 1, kInjected);
        const refhost::CallOutcome out = call(sel::makeLoop, {integer(c.destination), integer(2), integer(7), integer(3)});
        world.faults().clearAll();
        EXPECT_EQ(out.code, c.expected);
        EXPECT_EQ(scoreOperations(), c.scoreOperations);
        EXPECT_EQ(world.trace().count("HostScore.updateFrame"), 0);
    }
    EXPECT_EQ(loopOf(10).frameCount(), 0);
}

// All four numbers are converted before createMember, so a bad argument cannot leave an empty
// filmloop behind.
TEST_F(ScoreMethods, MakeLoopEndsWithAConversionsCodeBeforeMakingAnything) {
    // Argument 1 is read first, then 4, 3 and 2; each of them in turn is no integer.
    for (int position = 1; position <= 4; ++position) {
        SCOPED_TRACE(position);
        std::vector<ScriptValue> args = {integer(10), integer(2), integer(7), integer(3)};
        args[static_cast<size_t>(position) - 1] = string("many");
        world.trace().clear();
        const refhost::CallOutcome out = call(sel::makeLoop, args);
        EXPECT_EQ(out.code, ErrBadValue);
        EXPECT_EQ(world.trace().count("HostCast.createMember"), 0);
        EXPECT_EQ(scoreOperations(), 0);
    }
    EXPECT_EQ(internal.member(10), nullptr);
}

// The handler runs makeLoop on the same object while the outer callAFunction is still under way
// and has its own score reference. The inner call must release what it fetched and leave the outer
// reference alone.
TEST_F(ScoreMethods, MakeLoopInANestedCallReleasesEachScoreOnce) {
    world.player().handlers.bind("build", [this](refhost::HandlerCall&) {
        EXPECT_EQ(object.call(sel::makeLoop, {integer(10), integer(2), integer(7), integer(2)}).code, kOk);
        return pellumor::kVoidValue;
    });
    EXPECT_EQ(call(sel::callAFunction, {world.symbolValue("build")}).code, kOk);
    EXPECT_EQ(loopOf(10).frameCount(), 2);
    EXPECT_EQ(world.trace().count("HostScore.release"),
              world.trace().count("HostMovie.getScore") + world.trace().count("HostMember.getScore"));
    // Equal totals could hide one score released twice and another not at all, so each score's own
    // count is checked as well.
    EXPECT_EQ(score.moduleRefs(), 0);
    EXPECT_EQ(loopOf(10).moduleRefs(), 0);
}
