// The order of the host operations of the methods that move media and scores, call by call as
// the reference host traces them: a host may count on it, so each is pinned here whole,
// including the frame of the call (the active movie and its score).
#include <filesystem>
#include <fstream>

#include "movie_fixture.h"

using namespace pellumor;
namespace sel = refhost::sel;
using Lines = std::vector<std::string>;

namespace {

// The call's frame around every method: the active movie and its score are fetched first and
// released last.
Lines framed(Lines body) {
    Lines all = {"HostPlayer.getActiveMovie", "HostMovie.getScore main"};
    all.insert(all.end(), body.begin(), body.end());
    all.insert(all.end(), {"HostMovie.release main", "HostScore.release main"});
    return all;
}

class StepOrder : public MovieTest {
protected:
    StepOrder() {
        internal.addMember(3, "bitmap", "Photo").setComposite({1, 2, 3});
        internal.addMember(5, "bitmap", "Sketch").setComposite({4});
        internal.addMember(6, "filmloop", "Loop");
        std::ofstream(world.files().place("in.media"), std::ios::binary) << "abcd";
    }
    std::string quoted(const std::string& name) { return "\"" + world.files().place(name) + "\""; }
    Lines traced(int32_t selector, const std::vector<ScriptValue>& args) {
        world.trace().clear();
        EXPECT_EQ(call(selector, args).code, kOk);
        return lines("Host");
    }
};

}  // namespace

TEST_F(StepOrder, XferMediaMakesItsLabelAndFormatBeforeFetchingCastOne) {
    EXPECT_EQ(traced(sel::xferMedia, {string("Photo"), integer(5), string("Composite"), string("moaHandle")}),
              framed({"HostValues.toString \"Composite\"", "HostValues.symbolFromString Composite",
                      "HostValues.toString \"moaHandle\"", "HostValues.symbolFromString moaHandle",
                      "HostMovie.getCast 1", "HostValues.toInteger \"Photo\"", "HostValues.toString \"Photo\"",
                      "HostCast.indexOfName Photo", "HostCast.getMember 3",
                      "HostMedia.newMediaInfo Composite moaHandle", "HostMember.getMedia Internal#3",
                      "HostMember.release Internal#3", "HostValues.toInteger 5", "HostCast.getMember 5",
                      "HostMember.setMedia Internal#5", "HostMember.release Internal#5", "HostCast.release Internal"}));
}
// The media is out and the member let go before the path is read; the file is opened once the
// byte count is known, and the handle locked for the write alone.
TEST_F(StepOrder, SaveMediaDescribesTheRecordOnceTheMemberIsFetched) {
    EXPECT_EQ(traced(sel::saveMedia, {integer(3), string(world.files().place("out.media"))}),
              framed({"HostMovie.getCast 1", "HostValues.toInteger 3", "HostCast.getMember 3",
                      "HostValues.symbolFromString Composite", "HostValues.symbolFromString moaHandle",
                      "HostMedia.newMediaInfo Composite moaHandle", "HostMember.getMedia Internal#3",
                      "HostMember.release Internal#3", "HostValues.toString " + quoted("out.media"),
                      "HostHandles.handleSize", "HostHandles.lockHandle", "HostHandles.unlockHandle",
                      "HostMedia.releaseMedia", "HostCast.release Internal"}));
}

// The file is read whole before the member is made, so that a file that cannot be read leaves
// no member; from the member's creation on, the steps follow in their own order.
TEST_F(StepOrder, ReadMediaReadsTheFileThenMakesTheMemberAndHandsItTheRecord) {
    EXPECT_EQ(traced(sel::readMedia, {integer(7), string(world.files().place("in.media"))}),
              framed({"HostMovie.getCast 1", "HostValues.toInteger 7", "HostValues.toString " + quoted("in.media"),
                      "HostHandles.newHandle 4", "HostHandles.lockHandle", "HostHandles.unlockHandle",
                      "HostValues.symbolFromString BITMAP", "HostCast.createMember 7 bitmap", "HostCast.getMember 7",
                      "HostValues.symbolFromString Composite", "HostValues.symbolFromString moaHandle",
                      "HostMedia.newMediaInfo Composite moaHandle", "HostMember.setMedia Internal#7",
                      "HostMember.release Internal#7", "HostCast.release Internal"}));
}

TEST_F(StepOrder, TheScoreExchangeTakesTheScoreAndThenGivesIt) {
    struct Case {
        const char* name;
        int32_t selector;
        int32_t index;
        Lines body;
    } cases[] = {
        // The movie's score is out before cast 1 is fetched and the index read.
        {"movieToLoop", sel::movieToLoop, 8,
         {"HostValues.symbolFromString score", "HostValues.symbolFromString moahandle",
          "HostMedia.newMediaInfo score moahandle", "HostMovie.getScoreMedia main", "HostMovie.getCast 1",
          "HostValues.toInteger 8", "HostValues.symbolFromString filmloop", "HostCast.createMember 8 filmloop",
          "HostCast.getMember 8", "HostMember.setMedia Internal#8", "HostMember.release Internal#8",
          "HostCast.release Internal"}},
        {"loopToMovie", sel::loopToMovie, 6,
         {"HostMovie.getCast 1", "HostValues.toInteger 6", "HostCast.getMember 6",
          "HostValues.symbolFromString score", "HostValues.symbolFromString moahandle",
          "HostMedia.newMediaInfo score moahandle", "HostMember.getMedia Internal#6", "HostMovie.setScoreMedia main",
          "HostMember.release Internal#6", "HostCast.release Internal"}},
        // A member that cannot be fetched is not asked for its score, but the record is made.
        {"loopToMovie without a member", sel::loopToMovie, 9,
         {"HostMovie.getCast 1", "HostValues.toInteger 9", "HostCast.getMember 9",
          "HostValues.symbolFromString score", "HostValues.symbolFromString moahandle",
          "HostMedia.newMediaInfo score moahandle", "HostCast.release Internal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(traced(c.selector, {integer(c.index)}), framed(c.body));
    }
}

// The four numbers are read first, 1, 4, 3, 2, so that one that does not convert ends the method
// before anything is made. The movie's score goes before the member's is fetched; every frame
// makes its point before it sets the sprite's properties.
TEST_F(StepOrder, MakeLoopWritesEachFrameInTheSameSteps) {
    Lines frames;
    for (const char* frame : {"1", "2"}) {
        const std::string at = frame[0] == '1' ? "200" : "205";
        frames.insert(frames.end(), {"HostValues.fromPoint", "HostSprite.setProp member", "HostSprite.setProp loc",
                                     "HostSprite.setProp forecolor", "HostSprite.setProp backcolor",
                                     std::string("HostScore.updateFrame ") + frame,
                                     "HostValues.releaseValue point(" + at + ", " + at + ")"});
    }
    Lines expected = {"HostPlayer.getActiveMovie", "HostMovie.getScore main", "HostMovie.getCast 1",
                      "HostValues.toInteger 10", "HostValues.toInteger 2", "HostValues.toInteger 7",
                      "HostValues.toInteger 3", "HostValues.symbolFromString filmloop",
                      "HostCast.createMember 10 filmloop", "HostCast.getMember 10", "HostScore.release main",
                      "HostMember.getScore Internal#10", "HostScore.openScore", "HostValues.symbolFromString member",
                      "HostValues.symbolFromString loc", "HostValues.symbolFromString forecolor",
                      "HostValues.symbolFromString backcolor", "HostMedia.memberRefToValue 1 3",
                      "HostValues.fromInteger 0", "HostValues.fromInteger 255", "HostScore.getSprite 7",
                      "HostScore.beginUpdate"};
    expected.insert(expected.end(), frames.begin(), frames.end());
    expected.insert(expected.end(), {"HostScore.endUpdate", "HostSprite.release Internal#10 score channel 7",
                                     "HostValues.releaseValue (member 3 of castLib 1)", "HostValues.releaseValue 255",
                                     "HostValues.releaseValue 0", "HostScore.closeScore",
                                     "HostMember.release Internal#10", "HostCast.release Internal",
                                     "HostMovie.release main", "HostScore.release Internal#10 score"});
    EXPECT_EQ(traced(sel::makeLoop, {integer(10), integer(3), integer(7), integer(2)}), expected);
}
