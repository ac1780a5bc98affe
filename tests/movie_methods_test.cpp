// The movie methods: cast count, movie properties, frame labels and external casts.
#include "movie_fixture.h"

using namespace pellumor;
namespace sel = refhost::sel;
using refhost::ErrNotFound;
using refhost::ErrRefused;

namespace {

// Each test starts on a fresh host whose movie has ten frames, labelled at 3 and 7, and sends its
// selectors through call(), which also checks that the object's cast, member and sprite slots are
// empty. The tests look at the answered code and the stored result separately, because the methods
// differ: property calls pass the host's failure code on and store nothing, while cast count,
// label and external cast calls answer kOk and show a failure, if at all, as 0 or an empty text.
class MovieMethods : public MovieTest {
protected:
    MovieMethods() {
        // A new movie already has one frame, so nine more make ten. The label tests need frames 11
        // and 99 to stay past the end.
        score.addFrames(9);  // ten frames
        score.frame(3).label = "Intro";
        score.frame(7).label = "Loop";
    }
};

}  // namespace

TEST_F(MovieMethods, CastCountCountsTheMoviesCasts) {
    // The movie's internal cast is counted too, so the count starts at 1 and two added casts make
    // it 3.
    EXPECT_EQ(result(call(sel::castCount, {})), "1");
    movie.addCast("Sounds");
    movie.addCast("Art", "art.cst");
    const refhost::CallOutcome out = call(sel::castCount, {});
    EXPECT_EQ(out.code, kOk);
    EXPECT_EQ(result(out), "3");
}

TEST_F(MovieMethods, CastCountOfAFailedQueryIsZero) {
    // The injected code does not reach the caller: the method still answers kOk and stores 0.
    world.faults().failAlways("HostMovie.getCastCount", 0x80045555);
    const refhost::CallOutcome out = call(sel::castCount, {});
    EXPECT_EQ(out.code, kOk);
    EXPECT_EQ(result(out), "0");
}

TEST_F(MovieMethods, MoviePropReadsByNameAndPassesTheReadsCode) {
    movie.properties().define("stageColor", integer(12));
    movie.setPlayhead(4);
    EXPECT_EQ(result(call(sel::movieProp, {string("stageColor")})), "12");
    // A symbol names a property as well as a string does, and its case does not matter: "FRAME"
    // reads the playhead set to 4.
    EXPECT_EQ(result(call(sel::movieProp, {world.symbolValue("FRAME")})), "4");

    const refhost::CallOutcome unknown = call(sel::movieProp, {string("noSuchProperty")});
    EXPECT_EQ(unknown.code, ErrNotFound);
    EXPECT_FALSE(unknown.touched);

    // failAlways fails every later getProp, so it is set only after the reads that must succeed.
    world.faults().failAlways("HostMovie.getProp", 0x80045556);
    const refhost::CallOutcome failed = call(sel::movieProp, {string("stageColor")});
    EXPECT_EQ(failed.code, code(0x80045556));
    EXPECT_FALSE(failed.touched);
}

TEST_F(MovieMethods, SetMoviePropPassesTheSetsCodeAndSetsNoResult) {
    const refhost::CallOutcome set = call(sel::setMovieProp, {string("stageColor"), integer(7)});
    EXPECT_EQ(set.code, kOk);
    EXPECT_FALSE(set.touched);
    EXPECT_EQ(world.text(movie.properties().value("stageColor")), "7");

    EXPECT_EQ(call(sel::setMovieProp, {string("frame"), integer(6)}).code, kOk);
    // Setting "frame" moves the playhead itself, so the movie is asked rather than its property
    // table.
    EXPECT_EQ(movie.playhead(), 6);

    const refhost::CallOutcome refused = call(sel::setMovieProp, {string("lastFrame"), integer(2)});
    EXPECT_EQ(refused.code, ErrRefused);
    EXPECT_FALSE(refused.touched);

    world.faults().failAlways("HostMovie.setProp", 0x80045557);
    EXPECT_EQ(call(sel::setMovieProp, {string("stageColor"), integer(1)}).code, code(0x80045557));
}

TEST_F(MovieMethods, PropertyNamesReachTheHostAsAtMost31Characters) {
    const std::string name(40, 'p');
    call(sel::movieProp, {string(name)});
    EXPECT_EQ(world.trace().count("HostValues.symbolFromString"), 1);
    // Of the 40 characters, the first 31 reach the host and the rest are dropped without an error.
    EXPECT_EQ(lines("HostValues.symbolFromString"), std::vector<std::string>{"HostValues.symbolFromString " + name.substr(0, 31)});
}

TEST_F(MovieMethods, APropertyNameThatDoesNotConvertNamesNoProperty) {
    // The failed conversion's buffer is never read: no symbol is made of it, and 0 names no property.
    world.faults().failAlways("HostValues.toString", 0x80045558);
    const refhost::CallOutcome out = call(sel::movieProp, {string("stageColor")});
    EXPECT_TRUE(lines("HostValues.symbolFromString").empty());
    // The caller gets the failed property lookup's code, not the injected conversion code.
    EXPECT_EQ(out.code, ErrNotFound);
    EXPECT_FALSE(out.touched);
}

TEST_F(MovieMethods, LabelFrameFindsTheFrameOfALabelAndZeroForAnUnknownOne) {
    EXPECT_EQ(result(call(sel::labelFrame, {string("Loop")})), "7");
    // Labels match without regard to case: "intro" finds the frame labelled "Intro".
    EXPECT_EQ(result(call(sel::labelFrame, {string("intro")})), "3");
    const refhost::CallOutcome unknown = call(sel::labelFrame, {string("Credits")});
    EXPECT_EQ(unknown.code, kOk);
    EXPECT_EQ(result(unknown), "0");
}

TEST_F(MovieMethods, LabelsReachTheHostAsAtMost254Characters) {
    const std::string label(300, 'l');
    // The frame holds exactly the first 254 characters, so the 300-character argument finds it
    // only if it is cut at that length; a cut at 253 or 255 would give 0.
    score.frame(5).label = label.substr(0, 254);
    EXPECT_EQ(result(call(sel::labelFrame, {string(label)})), "5");
    EXPECT_EQ(result(call(sel::labelName, {integer(5)})), "\"" + label.substr(0, 254) + "\"");
}

TEST_F(MovieMethods, LabelNameGivesTheLabelOrTheEmptyText) {
    struct Case {
        int32_t frame;
        const char* label;
    } cases[] = {
        {3, "\"Intro\""},
        {4, "\"\""},   // a frame without a label
        {11, "\"\""},  // past the last frame: the movie's lookup fails
        {0, "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // Both a frame without a label and a frame that does not exist store an empty text with
        // kOk, so a script cannot tell them apart.
        const refhost::CallOutcome out = call(sel::labelName, {integer(c.frame)});
        EXPECT_EQ(out.code, kOk);
        EXPECT_EQ(result(out), c.label);
    }
}

TEST_F(MovieMethods, SetLabelSetsTheTextOrANullLabel) {
    const refhost::CallOutcome set = call(sel::setLabel, {integer(5), string("Middle")});
    EXPECT_EQ(set.code, kOk);
    EXPECT_FALSE(set.touched);
    EXPECT_EQ(score.frame(5).label, "Middle");

    // A label argument without a text form gives the frame a null label, which clears it.
    world.faults().failOn("HostValues.toString", 1, 0x80045559);
    const refhost::CallOutcome cleared = call(sel::setLabel, {integer(3), string("ignored")});
    EXPECT_EQ(cleared.code, kOk);
    EXPECT_FALSE(cleared.touched);
    // The earlier call left its own line in the trace, so only the last one is compared. It shows
    // that frame 3 still reached the movie although the text failed to convert.
    EXPECT_EQ(lines("HostMovie.setFrameLabel").back(), "HostMovie.setFrameLabel 3 (null)");
    // The fixture labelled this frame "Intro", so an empty label proves that it was cleared and
    // not merely skipped.
    EXPECT_EQ(score.frame(3).label, "");

    // A frame the movie does not have: the movie refuses, the method still answers 0.
    EXPECT_EQ(call(sel::setLabel, {integer(99), string("Nowhere")}).code, kOk);
}

TEST_F(MovieMethods, AddXcastAddsANamedExternalCastAndGivesItsIndex) {
    const refhost::CallOutcome added = call(sel::addXcast, {string("Sounds"), string("C:\\casts\\sounds.cst")});
    EXPECT_EQ(added.code, kOk);
    // The internal cast holds index 1, so the first external cast gets 2.
    EXPECT_EQ(result(added), "2");
    ASSERT_EQ(movie.castCount(), 2);
    EXPECT_EQ(movie.cast(2).castName(), "Sounds");
    EXPECT_EQ(movie.cast(2).path(), "C:\\casts\\sounds.cst");

    // A name already used: the movie refuses, the method answers 0 with index 0.
    const refhost::CallOutcome refused = call(sel::addXcast, {string("sounds"), string("other.cst")});
    EXPECT_EQ(refused.code, kOk);
    EXPECT_EQ(result(refused), "0");
    EXPECT_EQ(movie.castCount(), 2);

    // Names are found as they are now: a renamed cast frees its old name and takes its new one.
    EXPECT_EQ(call(sel::setCastProp, {integer(2), string("name"), string("Music")}).code, kOk);
    // After the rename cast 2 is "Music", so "MUSIC" clashes in spite of its case and gives 0,
    // while "sounds" is free again and becomes cast 3.
    EXPECT_EQ(result(call(sel::addXcast, {string("MUSIC"), string("m.cst")})), "0");
    EXPECT_EQ(result(call(sel::addXcast, {string("sounds"), string("s.cst")})), "3");
    EXPECT_EQ(movie.cast(3).castName(), "sounds");
}
