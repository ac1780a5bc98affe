// The reference host's member and score media, who owns the media data, and filmloop scores
// that are worked on only between openScore and closeScore.
#include "host/identifiers.h"
#include "host_test.h"
#include "service.h"

using namespace pellumor;

namespace {

// The host side of one world as the module sees it: the services, cast 1 and two members.
struct MediaWorld {
    // Must stay the first member: the ones below are obtained from it, in the order of their
    // declaration.
    refhost::World world;
    HostMedia* media = service<HostMedia>(world, ids::HostMedia);
    HostHandles* handles = service<HostHandles>(world, ids::HostHandles);
    refhost::Member& bitmap = world.movie().cast(1).addMember(1, "bitmap", "Picture");
    refhost::Member& loop = world.movie().cast(1).addMember(2, "filmloop", "Loop");

    MediaWorld() { bitmap.setComposite({1, 2, 3}); }
    // The services go back before finish(), which looks for what the module still holds. A test
    // must likewise release the members and scores it was handed before this runs.
    ~MediaWorld() {
        media->release();
        handles->release();
        world.finish();
    }
    // Makes a record through newMediaInfo, as the host requires before a get or a set. A get fills
    // in the data itself, so data stays null there; a set that brings its own handle passes it
    // here.
    MediaInfo record(const char* label, const char* format, void* data = nullptr) {
        MediaInfo made{};
        EXPECT_EQ(media->newMediaInfo(world.symbol(label), world.symbol(format), data, 0, 0, &made), kOk);
        return made;
    }
    // Gives the interface as a module would receive it, with a reference that the caller must
    // release.
    template <class T, class Object>
    T* handedOut(Object& object) {
        T* out = nullptr;
        refhost::handOut<T>(object, &out);
        return out;
    }
};

}  // namespace

TEST(ReferenceHostMedia, MembersGiveAndTakeCompositeBytesAndScoresAndRefuseOtherPairs) {
    MediaWorld w;
    HostMember* bitmap = w.handedOut<HostMember>(w.bitmap);
    HostMember* loop = w.handedOut<HostMember>(w.loop);

    MediaInfo composite = w.record("composite", "MOAHANDLE");  // symbols, so any case
    ASSERT_EQ(bitmap->getMedia(&composite), kOk);
    const std::vector<uint8_t>* bytes = w.world.handles().bytes(composite.mediaData);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{1, 2, 3}));
    // The set takes the data over from the get, so composite is not released afterwards; doing so
    // would be reported as giving it back twice.
    EXPECT_EQ(loop->setMedia(&composite), kOk) << "any member holds composite bytes";
    EXPECT_EQ(*w.loop.composite(), (std::vector<uint8_t>{1, 2, 3}));

    struct Case {
        HostMember* member;
        const char* label;
        const char* format;
        Result expected;
    } cases[] = {
        {bitmap, "score", "moahandle", refhost::ErrBadValue},   // a bitmap has no score
        {bitmap, "Composite", "text", refhost::ErrBadValue},    // another format
        {bitmap, "Thumbnail", "moaHandle", refhost::ErrBadValue},
        {loop, "score", "moahandle", kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MediaInfo got = w.record(c.label, c.format);
        EXPECT_EQ(c.member->getMedia(&got), c.expected);
        // A refused get hands out no data, so there is something to release only after a
        // successful one.
        if (c.expected == kOk) w.media->releaseMedia(&got);
    }
    // A set that refuses the media takes it over all the same.
    w.world.movie().cast(1).member(1)->setComposite({7});
    MediaInfo seven = w.record("Composite", "moaHandle");
    ASSERT_EQ(bitmap->getMedia(&seven), kOk);
    // Relabelling composite bytes as a score makes a pair that the bitmap refuses. The data still
    // belongs to the host afterwards, which is why no releaseMedia follows.
    seven.label = w.world.symbol("score");
    EXPECT_EQ(bitmap->setMedia(&seven), refhost::ErrBadValue);
    bitmap->release();
    loop->release();
}

TEST(ReferenceHostMedia, AScoreReadsBackEqualOnTheOtherSide) {
    MediaWorld w;
    refhost::Score& movieScore = w.world.movie().score;
    // Makes two frames, one more than the loop's score is given here; the load has to bring the
    // frame count along with the sprites.
    movieScore.addFrames(1);
    movieScore.frame(1).label = "start";
    movieScore.putSpriteValue(2, 5, "loc", w.world.point(-3, 4));
    movieScore.putSpriteValue(2, 5, "member", w.world.memberRef(1, 1));
    // Floats keep every bit; property lists their pairs in order.
    movieScore.putSpriteValue(2, 6, "blend", w.world.floatValue(0.1));
    // A float inside a list inside a property list, so that nested values have to survive the trip
    // as well.
    const ScriptValue inner = w.world.list({w.world.floatValue(-2.5)});
    movieScore.putSpriteValue(2, 6, "loc", w.world.propList({{w.world.symbolValue("k"), inner}}));
    refhost::Score& loopScore = *w.loop.loopScore();
    // The loop's score takes in the movie score's bytes; comparing both sides' bytes next would
    // not show a value lost alike in both, so the single values are checked too.
    ASSERT_TRUE(loopScore.fromMedia(movieScore.toMedia()));
    EXPECT_EQ(loopScore.toMedia(), movieScore.toMedia());
    EXPECT_EQ(loopScore.frame(1).label, "start");
    EXPECT_EQ(w.world.literal(loopScore.spriteValue(2, 5, "loc")), "point(-3, 4)");
    // Compares the stored number itself, since the literal form shows four decimals (-2.5 as
    // -2.5000) and would hide a lost bit.
    EXPECT_EQ(w.world.store().find(loopScore.spriteValue(2, 6, "blend"))->number, 0.1);
    EXPECT_EQ(w.world.literal(loopScore.spriteValue(2, 6, "loc")), "[#k: [-2.5000]]");
    // A refused block must leave the score as the earlier load made it, still with its two frames.
    EXPECT_FALSE(loopScore.fromMedia({'S', 'C', 'O', 'R', 9})) << "a block that is no score";
    EXPECT_EQ(loopScore.frameCount(), 2) << "and nothing changed";
}

TEST(ReferenceHostMedia, FindMediaDataAndHandlesThatAreLostOrGoBackTwiceOrWrongly) {
    CollectProblems findings;
    {
        MediaWorld w;
        HostMember* bitmap = w.handedOut<HostMember>(w.bitmap);
        // Of the four gets in this block, this one alone counts as lost; the others go back in
        // some way, even if wrongly.
        MediaInfo kept = w.record("Composite", "moaHandle");
        bitmap->getMedia(&kept);  // neither set nor released
        MediaInfo twice = w.record("Composite", "moaHandle");
        bitmap->getMedia(&twice);
        w.media->releaseMedia(&twice);
        w.media->releaseMedia(&twice);
        MediaInfo setAndReleased = w.record("Composite", "moaHandle");
        bitmap->getMedia(&setAndReleased);
        // The set ends the module's ownership, so the release after it is reported with setMedia
        // named as the taker.
        bitmap->setMedia(&setAndReleased);
        w.media->releaseMedia(&setAndReleased);
        MediaInfo disposed = w.record("Composite", "moaHandle");
        bitmap->getMedia(&disposed);
        // Data from a get goes back through releaseMedia or a set; disposeHandle is for handles
        // the module made with newHandle.
        w.handles->disposeHandle(disposed.mediaData);
        // The single handle in the lost count: the other one made here, gone, is disposed of.
        Handle made = w.handles->newHandle(4);  // never handed on
        Handle gone = w.handles->newHandle(4);
        w.handles->disposeHandle(gone);
        w.handles->handleSize(gone);
        // Putting the disposed handle into a properly filled record leaves the handle as the one
        // thing wrong with the set.
        MediaInfo reused = w.record("Composite", "moaHandle", gone);
        bitmap->setMedia(&reused);
        // Zeroed by hand instead of made by newMediaInfo, which getMedia reports.
        MediaInfo unfilled = {};
        bitmap->getMedia(&unfilled);
        (void)made;
        bitmap->release();
    }
    EXPECT_TRUE(findings.any("1 media data a get operation gave were neither taken by a set operation nor released"));
    EXPECT_TRUE(findings.any("HostMedia.releaseMedia of a handle that was given back with HostMedia.releaseMedia"));
    EXPECT_TRUE(findings.any("HostMedia.releaseMedia of a handle that was taken by HostMember.setMedia"));
    EXPECT_TRUE(findings.any("disposeHandle of media data a get operation gave"));
    EXPECT_TRUE(findings.any("1 handle(s) the module made were never handed on or disposed of"));
    EXPECT_TRUE(findings.any("HostHandles.handleSize of a handle that was disposed of"));
    EXPECT_TRUE(findings.any("HostMember.setMedia of a handle that was disposed of"));
    EXPECT_TRUE(findings.any("a media record that newMediaInfo did not fill"));
}

TEST(ReferenceHostMedia, FindWorkOnAFilmloopsScoreOutsideOpenAndClose) {
    CollectProblems findings;
    {
        MediaWorld w;
        HostMember* loop = w.handedOut<HostMember>(w.loop);
        HostScore* score = nullptr;
        ASSERT_EQ(loop->getScore(&score), kOk);
        // getScore works on a closed score, but work on it is refused until openScore.
        EXPECT_EQ(score->beginUpdate(), refhost::ErrRefused);
        ASSERT_EQ(score->openScore(), kOk);
        HostSprite* sprite = nullptr;
        ASSERT_EQ(score->getSprite(1, &sprite), kOk);
        EXPECT_EQ(score->beginUpdate(), kOk);
        EXPECT_EQ(score->endUpdate(), kOk);
        EXPECT_EQ(score->closeScore(), kOk);
        ScriptValue loc = kVoidValue;
        // A sprite obtained while the score was open does not keep it open: after closeScore its
        // reads are refused too, though it must still be released.
        EXPECT_EQ(sprite->getProp(w.world.symbol("loc"), &loc), refhost::ErrRefused);
        sprite->release();
        EXPECT_EQ(score->closeScore(), refhost::ErrRefused);
        // Opened once more so that the release below lets go of an open score, the fourth fault.
        score->openScore();
        score->release();  // left open
        loop->release();
    }
    EXPECT_TRUE(findings.any("HostScore.beginUpdate on HostScore 'Internal#2 score' outside openScore and closeScore"));
    EXPECT_TRUE(findings.any("HostSprite.getProp on HostScore 'Internal#2 score' outside openScore and closeScore"));
    EXPECT_TRUE(findings.any("HostScore.closeScore on HostScore 'Internal#2 score', which is not open"));
    EXPECT_TRUE(findings.any("the module let go of HostScore 'Internal#2 score' without closing it"));
    // An exact count, so the calls made properly between openScore and closeScore must not be
    // reported.
    EXPECT_EQ(findings.problems().size(), 4u);
}

TEST(ReferenceHostMedia, WhatGivesBackOrEndsDoesSoAlsoWhenItIsMadeToFail) {
    MediaWorld w;
    // These four give something back or end it. The host does the work even when it returns a
    // failure, so a module must not repeat the call.
    for (const char* op : {"HostMedia.releaseMedia", "HostHandles.unlockHandle", "HostScore.endUpdate",
                           "HostScore.closeScore"})
        w.world.faults().failAlways(op);
    HostMember* bitmap = w.handedOut<HostMember>(w.bitmap);
    MediaInfo got = w.record("Composite", "moaHandle");
    ASSERT_EQ(bitmap->getMedia(&got), kOk);
    ASSERT_NE(w.handles->lockHandle(got.mediaData), nullptr);
    EXPECT_NE(w.handles->unlockHandle(got.mediaData), kOk);
    // The failure is returned, but the data has gone back; a second release would be one too many.
    EXPECT_NE(w.media->releaseMedia(&got), kOk);
    HostMember* loop = w.handedOut<HostMember>(w.loop);
    HostScore* score = nullptr;
    ASSERT_EQ(loop->getScore(&score), kOk);
    ASSERT_EQ(score->openScore(), kOk);
    ASSERT_EQ(score->beginUpdate(), kOk);
    EXPECT_NE(score->endUpdate(), kOk);
    EXPECT_NE(score->closeScore(), kOk);
    // Both states have ended although both calls returned failures, so the release below lets go
    // of a closed score.
    EXPECT_FALSE(w.loop.loopScore()->isOpen());
    EXPECT_FALSE(w.loop.loopScore()->updating());
    score->release();
    loop->release();
    bitmap->release();
    // The host's checks at the end find the media given back and the score closed.
}
