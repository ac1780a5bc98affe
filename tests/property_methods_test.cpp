// Properties of members of the first cast and of score sprites in the movie's current frame.
#include "movie_fixture.h"

using namespace pellumor;
namespace sel = refhost::sel;
using refhost::ErrBadValue;
using refhost::ErrNotFound;
using refhost::ErrRefused;

namespace {

// Handed to the fault injector, so that a test can tell a method that passes on the failed host
// call's code from one that ends with a code such as ErrNotFound.
constexpr Result kInjected = code(0x80048881);

// Cast 1 has members at 2 and 5 and none at 3. The second cast also has a member 2, named
// differently, so a lookup in the wrong cast shows up as "Elsewhere" instead of "Logo".
class MemberProperties : public MovieTest {
protected:
    refhost::Cast& art = movie.addCast("Art");

    MemberProperties() {
        internal.addMember(2, "bitmap", "Logo");
        // Named with the digits of an index that has no member: integer 3 finds nothing at index
        // 3, is turned into the text "3" and so reaches this member 5.
        internal.addMember(5, "text", "3");
        art.addMember(2, "text", "Elsewhere");
    }
};

// Channel 2's blend is 40 in frame 3 and stays at 100 in the other frames, so the value read tells
// whether the right frame was used.
class SpriteProperties : public MovieTest {
protected:
    SpriteProperties() {
        // A score starts with one frame, so adding four gives frames 1 to 5; the tests use 0 and 6
        // as the numbers just outside.
        score.addFrames(4);  // five frames
        score.putSpriteValue(3, 2, "blend", integer(40));
        movie.setPlayhead(3);
    }
};

}  // namespace

TEST_F(MemberProperties, CastMemPropReadsAMemberOfCastOneByIndexOrName) {
    struct Case {
        const char* name;
        ScriptValue member;
        const char* value;
    } cases[] = {
        {"an index with a member", integer(2), "\"Logo\""},
        {"a name", string("logo"), "\"Logo\""},
        {"an integer without a member, by its text form", integer(3), "\"3\""},
        {"a member reference of another cast, by its text form", world.memberRef(2, 2), "<untouched>"},
    };
    // The member reference points at a real member, "Elsewhere" in cast 2, yet it is looked up by
    // its text in cast 1. No name matches there, so the result slot keeps its initial content,
    // shown as <untouched>.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const refhost::CallOutcome out = call(sel::castMemProp, {c.member, string("name")});
        EXPECT_EQ(result(out), c.value);
    }
    // Holds for the reference to cast 2 as well: the cast number inside a reference does not
    // choose the cast.
    for (const std::string& line : lines("HostMovie.getCast")) EXPECT_EQ(line, "HostMovie.getCast 1");
}

TEST_F(MemberProperties, AnUnknownNameFetchesNoMemberAndReadsNoProperty) {
    const refhost::CallOutcome out = call(sel::castMemProp, {string("Nobody"), string("name")});
    EXPECT_EQ(out.code, ErrNotFound);
    EXPECT_FALSE(out.touched);
    // An unknown name gives index 0, which is still passed to getMember; that call's failure
    // supplies ErrNotFound. The single line also shows that a string is not first tried as an
    // index.
    EXPECT_EQ(lines("HostCast.getMember"), std::vector<std::string>{"HostCast.getMember 0"});
    EXPECT_EQ(world.trace().count("HostMember.getProp"), 0);
}

TEST_F(MemberProperties, AMemberArgumentWithNoFormEndsWithTheConversionsCode) {
    // A string argument goes through toString too, so failing the first conversion stops the
    // method before it can search by name.
    world.faults().failOn("HostValues.toString", 1, kInjected);
    const refhost::CallOutcome out = call(sel::castMemProp, {string("Logo"), string("name")});
    EXPECT_EQ(out.code, kInjected);
    EXPECT_FALSE(out.touched);
    EXPECT_EQ(world.trace().count("HostCast.indexOfName"), 0);
    // The cast is fetched before the argument is converted, so this early end has to give it back.
    EXPECT_EQ(world.trace().count("HostCast.release"), 1);
}

TEST_F(MemberProperties, NoFirstCastEndsWithTheLookupsCode) {
    world.faults().failAlways("HostMovie.getCast", kInjected);
    // Both selectors get the same three arguments; the third is the new value, which matters to
    // the set alone.
    for (int32_t selector : {sel::castMemProp, sel::setCastMemProp}) {
        const refhost::CallOutcome out = call(selector, {integer(2), string("name"), string("New")});
        EXPECT_EQ(out.code, kInjected);
        EXPECT_FALSE(out.touched);
    }
    // No cast was handed out, so there must be no call on one, not even a release.
    EXPECT_TRUE(lines("HostCast").empty());
}

TEST_F(MemberProperties, ThePropertyReadsCodeDecidesTheResult) {
    const refhost::CallOutcome type = call(sel::castMemProp, {integer(5), string("type")});
    EXPECT_EQ(type.code, kOk);
    EXPECT_EQ(result(type), "#text");

    const refhost::CallOutcome unknown = call(sel::castMemProp, {integer(5), string("noSuchProperty")});
    EXPECT_EQ(unknown.code, ErrNotFound);
    // The failing read has already found its member, yet it must leave the caller's result slot
    // alone.
    EXPECT_FALSE(unknown.touched);
    // The member is let go before the cast.
    EXPECT_EQ(world.trace().ops("HostMember.release").size(), 2u);
    const std::vector<std::string> last = world.trace().ops("Host");
    // Stepping back four from the end needs at least four recorded host calls; the two property
    // reads above provide them.
    EXPECT_EQ(std::vector<std::string>(last.end() - 4, last.end()),
              (std::vector<std::string>{"HostMember.release", "HostCast.release", "HostMovie.release", "HostScore.release"}));
}

TEST_F(MemberProperties, SetCastMemPropSetsAndPassesTheSetsCode) {
    const refhost::CallOutcome set = call(sel::setCastMemProp, {string("Logo"), string("comments"), string("new")});
    EXPECT_EQ(set.code, kOk);
    // A set has no value to return, so the result slot stays untouched on success as well as on
    // failure.
    EXPECT_FALSE(set.touched);
    EXPECT_EQ(world.text(internal.member(2)->properties().value("comments")), "new");

    EXPECT_EQ(call(sel::setCastMemProp, {integer(2), string("name"), string("Badge")}).code, kOk);
    EXPECT_EQ(internal.member(2)->memberName(), "Badge");
    // Member 2 exists in both casts; the rename through index 2 must reach the first cast's member
    // and leave this one as it was.
    EXPECT_EQ(art.member(2)->memberName(), "Elsewhere");

    // The member is found but its type cannot be set, so the code comes from the host's set and
    // not from the lookup.
    const refhost::CallOutcome refused = call(sel::setCastMemProp, {integer(2), string("type"), world.symbolValue("sound")});
    EXPECT_EQ(refused.code, ErrRefused);
    EXPECT_FALSE(refused.touched);
    // Index 9 is empty and no member is named "9", so both ways of finding a member fail.
    EXPECT_EQ(call(sel::setCastMemProp, {integer(9), string("name"), string("X")}).code, ErrNotFound);
}

TEST_F(SpriteProperties, ScoreSpritePropReadsTheChannelInTheMoviesCurrentFrame) {
    const refhost::CallOutcome out = call(sel::scoreSpriteProp, {integer(2), string("blend")});
    EXPECT_EQ(out.code, kOk);
    EXPECT_EQ(result(out), "40");
    EXPECT_EQ(score.currentFrame(), 3) << "the current frame stays where the method put it";

    // Moving the playhead is enough to change the answer, from frame 3's 40 to frame 1's 100,
    // because the method reads the movie's frame anew on each call.
    movie.setPlayhead(1);
    EXPECT_EQ(result(call(sel::scoreSpriteProp, {integer(2), string("blend")})), "100");
    // One entry per call, each with the playhead of that moment: the method selects the frame once
    // and does not set the former one again afterwards.
    EXPECT_EQ(lines("HostScore.setCurrentFrame"),
              (std::vector<std::string>{"HostScore.setCurrentFrame 3", "HostScore.setCurrentFrame 1"}));
}

TEST_F(SpriteProperties, TheSpriteMethodsEndEarlyWithTheScoresCode) {
    struct Case {
        const char* name;
        const char* failing;  // an injected failure, or null
        int32_t channel;
        Result code;
        // Tells where the method stopped: 0 when it ended before asking for the sprite, 1 when
        // getSprite itself was reached and refused the channel.
        int sprites;  // getSprite calls
    } cases[] = {
        {"no sprite in the channel", nullptr, 0, ErrNotFound, 1},
        {"a channel past the last", nullptr, 151, ErrNotFound, 1},
        {"the frame cannot be made current", "HostScore.setCurrentFrame", 2, kInjected, 0},
        {"the movie's frame cannot be read: frame 0", "HostMovie.getProp", 2, ErrNotFound, 0},
    };
    // The get and the set share their path up to the sprite, so every case must end the same way
    // for both. In the last case the injected code is lost: a failed read of the movie's frame
    // counts as frame 0, and the method ends with ErrNotFound.
    for (int32_t selector : {sel::scoreSpriteProp, sel::setScoreSpriteProp}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (selector == sel::scoreSpriteProp ? " (get)" : " (set)"));
            // The counts below are for one call, so the calls of earlier cases must go first.
            world.trace().clear();
            if (c.failing != nullptr) world.faults().failAlways(c.failing, kInjected);
            const refhost::CallOutcome out = call(selector, {integer(c.channel), string("blend"), integer(10)});
            // failAlways stays in force until cleared; left in place, it would also fail the cases
            // that follow.
            world.faults().clearAll();
            EXPECT_EQ(out.code, c.code);
            EXPECT_FALSE(out.touched);
            EXPECT_EQ(world.trace().count("HostScore.getSprite"), c.sprites);
            EXPECT_EQ(world.trace().count("HostScore.beginUpdate"), 0);
            // The sum covers both selectors: the get would show up as getProp, the set as setProp.
            EXPECT_EQ(world.trace().count("HostSprite.getProp") + world.trace().count("HostSprite.setProp"), 0);
        }
    }
}

TEST_F(SpriteProperties, AFailedSpriteReadLeavesTheResult) {
    const refhost::CallOutcome out = call(sel::scoreSpriteProp, {integer(2), string("noSuchProperty")});
    EXPECT_EQ(out.code, ErrNotFound);
    EXPECT_FALSE(out.touched);
    // The sprite was obtained before its property failed to read, so it must be released on this
    // path too.
    EXPECT_EQ(world.trace().count("HostSprite.release"), 1);
}

TEST_F(SpriteProperties, SetScoreSpritePropStoresTheChangeInTheCurrentFrame) {
    const refhost::CallOutcome out = call(sel::setScoreSpriteProp, {integer(2), string("blend"), integer(30)});
    EXPECT_EQ(out.code, kOk);
    EXPECT_FALSE(out.touched);
    EXPECT_EQ(world.text(score.spriteValue(3, 2, "blend")), "30");
    // Frames 2 and 4 surround the changed frame; both keep 100, so the update neither spread nor
    // landed one frame off.
    EXPECT_EQ(world.text(score.spriteValue(2, 2, "blend")), "100");
    EXPECT_EQ(world.text(score.spriteValue(4, 2, "blend")), "100");
    // Unlike the get, which leaves frame 3 current, the set moves on to frame 4. Code that needs
    // frame 3 afterwards must select it again.
    EXPECT_EQ(score.currentFrame(), 4) << "updateFrame made the next frame current";
    EXPECT_FALSE(score.updating());
    // The order matters: the property is set inside the update, updateFrame then stores it in
    // frame 3, and endUpdate follows before the sprite and the score are let go. The prefix takes
    // in HostScore and HostSprite and leaves out the movie and value calls.
    EXPECT_EQ(world.trace().ops("HostS"),
              (std::vector<std::string>{"HostScore.setCurrentFrame", "HostScore.getSprite", "HostScore.beginUpdate",
                                        "HostSprite.setProp", "HostScore.updateFrame", "HostScore.endUpdate",
                                        "HostSprite.release", "HostScore.release"}));
}

TEST_F(SpriteProperties, ARefusedValueStillEndsTheUpdate) {
    // The refusal comes from setProp, when the update is already open. The method must finish the
    // update and still return ErrBadValue, not the result of the later calls.
    const refhost::CallOutcome out = call(sel::setScoreSpriteProp, {integer(2), string("blend"), string("half")});
    EXPECT_EQ(out.code, ErrBadValue);
    EXPECT_FALSE(out.touched);
    EXPECT_EQ(world.trace().count("HostScore.updateFrame"), 1);
    EXPECT_EQ(world.trace().count("HostScore.endUpdate"), 1);
    EXPECT_FALSE(score.updating());
    // updateFrame ran with nothing changed, so frame 3 keeps its 40.
    EXPECT_EQ(world.text(score.spriteValue(3, 2, "blend")), "40");
}

// "visible" is the channel's, as the player keeps it: in every frame at once, and no part of
// the score's frames or its media.
TEST_F(SpriteProperties, VisibleBelongsToTheChannelNotToAFrame) {
    // Taken before the sets, so the comparison at the end shows that hiding a channel adds nothing
    // to the score's media.
    const std::vector<uint8_t> media = score.toMedia();
    EXPECT_EQ(result(call(sel::scoreSpriteProp, {integer(2), string("visible")})), "1");
    EXPECT_EQ(call(sel::setScoreSpriteProp, {integer(2), string("visible"), integer(0)}).code, kOk);
    EXPECT_EQ(call(sel::setScoreSpriteProp, {integer(2), string("visible"), string("no")}).code, ErrBadValue);
    // The set was made with the playhead on frame 3; reading 0 from frame 1 shows that the value
    // is not tied to a frame. Channel 3 still reads 1, so it is tied to its channel.
    movie.setPlayhead(1);
    EXPECT_EQ(result(call(sel::scoreSpriteProp, {integer(2), string("visible")})), "0");
    EXPECT_EQ(result(call(sel::scoreSpriteProp, {integer(3), string("visible")})), "1");
    EXPECT_EQ(score.toMedia(), media);
}

// A program on top of the host (the runner's scripts) sets a channel in one frame, outside
// any update, checked as the module's set is.
TEST_F(SpriteProperties, StoreSpriteValueSetsOneFrameCheckedAsTheModulesSet) {
    struct Case {
        int32_t frame, channel;
        const char* property;
        ScriptValue value;
        Result code;
    } cases[] = {
        {2, 2, "blend", integer(7), kOk},
        {2, 2, "blend", string("half"), ErrBadValue},
        {2, 2, "noSuchProperty", integer(7), ErrNotFound},
        {0, 2, "blend", integer(7), ErrNotFound},
        {6, 2, "blend", integer(7), ErrNotFound},
        {2, 151, "blend", integer(7), ErrNotFound},
        {2, 2, "visible", string("no"), ErrBadValue},
    };
    // The cases share one score and the first alone is accepted. Frame 2 must therefore end at 7,
    // not changed by the refused "half" that follows.
    for (const Case& c : cases)
        EXPECT_EQ(score.storeSpriteValue(c.frame, c.channel, world.symbol(c.property), c.value), c.code) << c.property;
    EXPECT_EQ(world.text(score.spriteValue(2, 2, "blend")), "7");
    EXPECT_EQ(world.text(score.spriteValue(3, 2, "blend")), "40");
    EXPECT_FALSE(score.updating());
    // The value goes straight into the frame, without a sprite object and without beginUpdate.
    EXPECT_EQ(world.trace().count("HostSprite.setProp"), 0);
}
