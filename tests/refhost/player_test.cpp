// The reference host's palette and the commands its handler "do" understands.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "refhost/player/commands.h"
#include "refhost/player/palette.h"

// Checks the standard palette entry by entry and at chosen indices, then runs command texts
// through parseCommand. Asking nearestIndex for each entry's own colour must give that entry's
// index back, which two equal colours would break, since one colour gets one answer.
TEST(ReferenceHostPalette, HoldsTwoHundredFiftySixDistinctColoursEachItsOwnNearest) {
    const refhost::Palette& palette = refhost::standardPalette();
    std::set<std::tuple<int, int, int>> distinct;
    for (size_t i = 0; i < palette.size(); ++i) {
        distinct.insert({palette[i].red, palette[i].green, palette[i].blue});
        EXPECT_EQ(refhost::nearestIndex(palette, palette[i]), static_cast<int32_t>(i));
    }
    EXPECT_EQ(distinct.size(), 256u);
    auto rgb = [&](size_t i) { return std::make_tuple(int(palette[i].red), int(palette[i].green), int(palette[i].blue)); };
    EXPECT_EQ(rgb(0), std::make_tuple(255, 255, 255));
    // Indices 214 and 215 are neighbours, yet go from dark blue to bright red, so a table shifted
    // by one place fails here even if its 256 colours stay distinct.
    EXPECT_EQ(rgb(214), std::make_tuple(0, 0, 0x33));
    EXPECT_EQ(rgb(215), std::make_tuple(0xEE, 0, 0));
    EXPECT_EQ(rgb(254), std::make_tuple(0x11, 0x11, 0x11));
    EXPECT_EQ(rgb(255), std::make_tuple(0, 0, 0));
}

TEST(ReferenceHostCommands, OnlyAWholeGoMovieCommandIsUnderstood) {
    struct Case {
        const char* text;
        const char* movie;  // null: not understood
    } cases[] = {
        {"go movie \"intro\"", "intro"},
        {"  GO to Movie \"two words\"  ", "two words"},
        {"go movie \"\"", ""},
        {"go movie \"a\" & quit", nullptr},
        {"go movie \"a", nullptr},
        {"go movie intro", nullptr},
        {"gomovie \"intro\"", nullptr},
        {"go frame 3", nullptr},
        {"go movie \"a\nb\"", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const refhost::Command command = refhost::parseCommand(c.text);
        // Null and "" must stay apart: go movie "" is understood and yields an empty name, while
        // null marks a text that is refused, whose movie is not looked at.
        if (c.movie == nullptr) {
            EXPECT_EQ(command.kind, refhost::Command::Kind::Unknown) << c.text;
        } else {
            EXPECT_EQ(command.kind, refhost::Command::Kind::GoMovie) << c.text;
            EXPECT_EQ(command.movie, c.movie);
        }
    }
}
