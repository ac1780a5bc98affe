// Player queries: file names, member types, the output of the two global handlers,
// player properties and palette colours.
#include <filesystem>
#include <fstream>

#include "host_test.h"
#include "refhost/movie/movie.h"

using namespace pellumor;
namespace sel = refhost::sel;

namespace {

// Sends the player-level script methods to one object and checks what the player, the movie and
// the colour table were asked and what came back. Most queries answer kOk and turn a failure into
// 0 or empty text, while the property methods hand back the player's own code. The two dump
// methods store nothing and write lines through a movie handler, which the tests read from
// player.output. Since the trace gathers across calls, tests that count operations in a loop clear
// it first.
class PlayerQueries : public HostTest {
protected:
    refhost::ScriptObject& object = host.newObject();
    refhost::Player& player = world.player();

    // Reads the result as text whatever its type, so numbers are compared as strings such as "13".
    // A call that stored nothing is reported here as a failure of its own.
    std::string textOf(const refhost::CallOutcome& out) {
        EXPECT_TRUE(out.touched);
        return world.text(out.result);
    }
};

// A folder of its own with one file in it, removed at the end.
class MovieFolder {
public:
    // The folder takes the running test's name, so different tests do not share one. That name
    // exists only while a test runs, so objects of this class belong inside a test body.
    MovieFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() / ("pellumor-" + std::string(test->name()));
        std::filesystem::create_directories(path_ / "media");
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before any lookup.
        std::ofstream(path_ / "media" / "intro.txt") << "x";
    }
    ~MovieFolder() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }
    // Uses the platform's own separator, because the test compares the resolved name as plain
    // text.
    std::string file() const { return (path_ / "media" / "intro.txt").make_preferred().string(); }

private:
    std::filesystem::path path_;
};

}  // namespace

TEST_F(PlayerQueries, ResolveFNameFindsNamesInTheMoviesFolder) {
    MovieFolder folder;
    world.movie().folder = folder.path();
    // Either kind of slash leads to the same file, and a full path resolves to itself. A name that
    // matches nothing, the number 12 included, gives empty text and no error.
    struct Case {
        ScriptValue name;
        std::string resolved;
    } cases[] = {
        {world.string("media/intro.txt"), folder.file()},
        {world.string("media\\intro.txt"), folder.file()},
        {world.string("missing.txt"), ""},
        {world.string(folder.file()), folder.file()},
        {world.integer(12), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(world.literal(c.name));
        const refhost::CallOutcome out = object.call(sel::resolveFName, {c.name});
        EXPECT_EQ(out.code, kOk);
        EXPECT_EQ(textOf(out), c.resolved);
    }
}

TEST_F(PlayerQueries, MemberTypesByCountAndName) {
    EXPECT_EQ(textOf(object.call(sel::typeCount)), "13");
    // The lookup ignores case and returns the display form, which may differ from the type's own
    // name: FILMLOOP gives "Film Loop". A number is not taken as a position in the list, so 1
    // gives empty text.
    struct Case {
        ScriptValue type;
        const char* displayName;
    } cases[] = {
        {world.symbolValue("bitmap"), "Bitmap"},
        {world.string("FILMLOOP"), "Film Loop"},
        {world.symbolValue("shape"), "Shape"},
        {world.symbolValue("hologram"), ""},
        {world.integer(1), ""},
    };
    for (const Case& c : cases) {
        const refhost::CallOutcome out = object.call(sel::typeName, {c.type});
        EXPECT_EQ(out.code, kOk);
        EXPECT_EQ(textOf(out), c.displayName) << world.literal(c.type);
    }
}

TEST_F(PlayerQueries, FailedQueriesStorePlainEmptyValues) {
    // A failing host operation writes poison into its outputs; the host finds any use of it.
    world.faults().failAlways("HostPlayer.memberTypeCount");
    world.faults().failAlways("HostPlayer.memberTypeDisplayName");
    world.faults().failAlways("HostPlayer.resolveFileName");
    EXPECT_EQ(textOf(object.call(sel::typeCount)), "0");
    EXPECT_EQ(textOf(object.call(sel::typeName, {world.symbolValue("bitmap")})), "");
    EXPECT_EQ(textOf(object.call(sel::resolveFName, {world.string("/")})), "");
    world.faults().failAlways("HostValues.fromString");
    // Now even the empty text cannot be made, so there is no value to store and the result stays
    // untouched.
    EXPECT_FALSE(object.call(sel::typeName, {world.symbolValue("bitmap")}).touched);
}

TEST_F(PlayerQueries, DumpTypesWritesThreeLinesPerType) {
    player.memberTypes = {{"bitmap", "Bitmap"}, {"sound", "Sound"}};
    EXPECT_EQ(object.call(sel::dumpTypes).code, kOk);
    // Per type the lines are its name, its display name and a dash as separator.
    EXPECT_EQ(player.output, (std::vector<std::string>{"bitmap", "Bitmap", "-", "sound", "Sound", "-"}));
    EXPECT_EQ(world.trace().count("HostMovie.callHandler"), 6);
    // Six lines are written but just two symbols are made, so a symbol is not created afresh for
    // every line.
    EXPECT_EQ(world.trace().count("HostValues.symbolFromString"), 2);

    // A type the player cannot describe still takes its three lines, and no poisoned text
    // from the failed queries reaches the output.
    player.output.clear();
    world.faults().failOn("HostPlayer.memberTypeSymbol", 1);
    // The fault hits the first display-name query, and that one turns out to be for sound: the
    // first type's symbol failed, so its display name is not asked for. This is why both display
    // lines are empty below.
    world.faults().failOn("HostPlayer.memberTypeDisplayName", 1);
    EXPECT_EQ(object.call(sel::dumpTypes).code, kOk);
    EXPECT_EQ(player.output, (std::vector<std::string>{"", "", "-", "sound", "", "-"}));
}

TEST_F(PlayerQueries, DumpTypesWritesNothingWithoutTypes) {
    // The fault covers the first dump alone; the second gets a genuine count of zero from the
    // emptied list. Neither may go on to ask for a type.
    world.faults().failOn("HostPlayer.memberTypeCount", 1);
    EXPECT_EQ(object.call(sel::dumpTypes).code, kOk);
    player.memberTypes.clear();
    EXPECT_EQ(object.callWithCount(sel::dumpTypes, {}, 0).code, kOk);
    EXPECT_TRUE(player.output.empty());
    EXPECT_EQ(world.trace().count("HostPlayer.memberTypeSymbol"), 0);
}

TEST_F(PlayerQueries, DumpAppInfoAlwaysWritesSevenStringsInOrder) {
    // Entries are numbered from 0, so 2 and 4 are the third and fifth lines. An entry that is
    // empty and one that is missing both come out as an empty line, which keeps the later entries
    // in their places.
    world.appInfo().set(2, "");
    world.appInfo().remove(4);
    const refhost::CallOutcome out = object.call(sel::dumpAppInfo);
    EXPECT_EQ(out.code, kOk);
    EXPECT_FALSE(out.touched);
    EXPECT_EQ(player.output, (std::vector<std::string>{"Pellumor reference host", "Reference Works", "", "Linux", "",
                                                       "Director", "8.5.1"}));
    player.output.clear();
    world.faults().failAlways("HostAppInfo.getInfoString");
    object.call(sel::dumpAppInfo);
    // Even when no entry can be read, the seven lines are written.
    EXPECT_EQ(player.output, std::vector<std::string>(7, ""));
}

TEST_F(PlayerQueries, OutputThatCannotBeWrittenIsStillReleased) {
    // put refused, or no symbol for it: each value made is released all the same.
    for (const char* fault : {"HostMovie.callHandler", "HostValues.symbolFromString"}) {
        SCOPED_TRACE(fault);
        world.trace().clear();
        world.faults().clearAll();
        world.faults().failAlways(fault);
        EXPECT_EQ(object.call(sel::dumpAppInfo).code, kOk);
        EXPECT_EQ(world.trace().count("HostValues.fromString"), 7);
        // Seven strings are made and seven released under either fault, so the release must not
        // depend on the output having worked.
        EXPECT_EQ(world.trace().count("HostValues.releaseValue"), 7);
    }
    world.faults().clearAll();
    EXPECT_TRUE(player.output.empty());
}

TEST_F(PlayerQueries, PlayerPropReadsByNameOrSymbol) {
    EXPECT_EQ(textOf(object.call(sel::playerProp, {world.symbolValue("floatPrecision")})), "4");
    EXPECT_EQ(textOf(object.call(sel::playerProp, {world.string("ITEMDELIMITER")})), ",");
    const refhost::CallOutcome unknown = object.call(sel::playerProp, {world.symbolValue("noSuchProperty")});
    // Unlike the type and file name queries, an unknown property is reported through the code and
    // stores no empty text.
    EXPECT_EQ(unknown.code, refhost::ErrNotFound);
    EXPECT_FALSE(unknown.touched);
}

TEST_F(PlayerQueries, SetPlayerPropReturnsThePlayersCode) {
    // The valid write comes first, so the final read also shows that the refused ones changed
    // nothing: the precision is still 7. The string "7" is a bad value rather than a number in
    // disguise, and productVersion is known but not writable, hence a different code from
    // noSuchProperty.
    struct Case {
        const char* property;
        ScriptValue value;
        Result code;
    } cases[] = {
        {"floatPrecision", world.integer(7), kOk},
        {"floatPrecision", world.integer(99), refhost::ErrRefused},
        {"floatPrecision", world.string("7"), refhost::ErrBadValue},
        {"productVersion", world.string("9"), refhost::ErrRefused},
        {"noSuchProperty", world.integer(1), refhost::ErrNotFound},
    };
    for (const Case& c : cases) {
        const refhost::CallOutcome out = object.call(sel::setPlayerProp, {world.symbolValue(c.property), c.value});
        EXPECT_EQ(out.code, c.code) << c.property << " " << world.literal(c.value);
        EXPECT_FALSE(out.touched);
    }
    EXPECT_EQ(textOf(object.call(sel::playerProp, {world.symbolValue("floatPrecision")})), "7");
}

TEST_F(PlayerQueries, PropertyNamesThatGiveNoSymbolReachNoProperty) {
    // The player judges the name: symbol 0 names no property, and its refusal is the answer.
    world.faults().failAlways("HostValues.symbolFromString", code(0x80047777u));
    EXPECT_EQ(object.call(sel::setPlayerProp, {world.symbolValue("floatPrecision"), world.integer(1)}).code,
              refhost::ErrNotFound);
    EXPECT_EQ(object.call(sel::playerProp, {world.symbolValue("floatPrecision")}).code, refhost::ErrNotFound);
    // The player was really asked: the method does not stop at the missing symbol, and the code
    // above is the player's, not the injected 0x80047777.
    EXPECT_EQ(world.trace().count("HostPlayer.setProp"), 1);
    world.faults().clearAll();
    // Still 4, so the attempted write of 1 had no effect.
    EXPECT_EQ(textOf(object.call(sel::playerProp, {world.symbolValue("floatPrecision")})), "4");
}

TEST_F(PlayerQueries, RgbToIndexTakesEachComponentsLowByte) {
    // The low byte is what remains of a component modulo 256: 256 gives 0, 511 gives 255 and -1
    // gives 255. The bytes column is what the host must receive, the index column what it answers.
    struct Case {
        std::vector<int32_t> rgb;
        const char* bytes;
        const char* index;
    } cases[] = {
        {{255, 0, 0}, "255 0 0", "35"},
        {{256, 511, -1}, "0 255 255", "180"},
        {{250, 4, 3}, "250 4 3", "35"},  // nearest entry
        {{0, 0, 0}, "0 0 0", "255"},
        {{1, 2}, "1 2 0", "255"},  // the missing element counts as 0
    };
    for (const Case& c : cases) {
        std::vector<ScriptValue> items;
        for (int32_t n : c.rgb) items.push_back(world.integer(n));
        world.trace().clear();
        const refhost::CallOutcome out = object.call(sel::rgbToIndex, {world.list(items)});
        EXPECT_EQ(out.code, kOk);
        EXPECT_EQ(textOf(out), c.index) << c.bytes;
        EXPECT_EQ(world.trace().lines("HostColors.indexFromRgb"),
                  std::vector<std::string>{std::string("HostColors.indexFromRgb ") + c.bytes});
    }
    world.trace().clear();
    // A value that is not a list counts as three zeros, so the script gets the index of black and
    // no error.
    EXPECT_EQ(textOf(object.call(sel::rgbToIndex, {world.string("red")})), "255");
    EXPECT_EQ(world.trace().lines("HostColors.indexFromRgb"), std::vector<std::string>{"HostColors.indexFromRgb 0 0 0"});
}

TEST_F(PlayerQueries, IndexToRgbHandsTheIndexOnWholeAndAnswersThreeComponents) {
    // Indices outside 0 to 255 answer black instead of failing.
    struct Case {
        int32_t index;
        const char* colour;
    } cases[] = {
        {0, "[255, 255, 255]"}, {35, "[255, 0, 0]"}, {180, "[0, 255, 255]"}, {215, "[238, 0, 0]"},
        {255, "[0, 0, 0]"},     {300, "[0, 0, 0]"},  {-1, "[0, 0, 0]"},
    };
    for (const Case& c : cases) {
        world.trace().clear();
        const refhost::CallOutcome out = object.call(sel::indexToRgb, {world.integer(c.index)});
        EXPECT_EQ(out.code, kOk);
        EXPECT_EQ(textOf(out), c.colour) << c.index;
        // The trace is what proves that the index is passed on whole. Cut to its low byte, -1
        // would become 255, which is black as well, so the colour alone could not show the
        // difference; 300 would become 44.
        EXPECT_EQ(world.trace().lines("HostColors.rgbFromIndex"),
                  std::vector<std::string>{"HostColors.rgbFromIndex " + std::to_string(c.index)});
    }
}
