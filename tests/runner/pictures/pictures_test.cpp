// The pictures. --stage's: the stage's colour, sprites in channel order at their locs, a bitmap
// member's PNG image as that image, other members as boxes of their sprite's colour. The
// picture is compared with a checked-in one pixel by pixel, but for the named box, whose
// text depends on the machine's fonts: there only "something other than the box" is asked.
// --filmstrip's: two frames of a filmloop in cells of one size, compared but for the strip
// of frame numbers. --score's: the grid's places and colours, read from the picture (its
// cells are mostly text). The pictures are read back through the build's own back end (cairo, or
// GDI+ on Windows), and the same checked-in pictures hold for both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "refhost/movie/cast.h"
#include "refhost/world.h"
#include "runner/movie/movie_loader.h"
#include "runner/pictures/filmstrip.h"
#include "runner/pictures/png_file.h"
#include "runner/pictures/score_picture.h"
#include "runner/pictures/stage_picture.h"
#include "picture_check.h"

namespace {

using runner::pictures::Pixels;
using namespace picture_check;

TEST(StagePicture, BoxesAndAnImageAtTheirLocs) {
    // Channel 2's box is drawn over channel 1's where they meet; channel 4 is in frame 1 only.
    const std::string movie = R"({"stageColor": 172, "casts": [{"members": [
        {"index": 1, "type": "shape"}, {"index": 2, "type": "bitmap", "media": "no PNG"},
        {"index": 3, "type": "bitmap"}, {"index": 4, "type": "button", "name": "OK"}]}],
      "score": {"frames": [
        {"sprites": {"4": {"member": [1, 1], "loc": [600, 20], "forecolor": 255}}},
        {"sprites": {"1": {"member": [1, 1], "loc": [100, 80], "forecolor": 35},
                     "2": {"member": [1, 2], "loc": [130, 90], "forecolor": 185},
                     "3": {"member": [1, 3], "loc": [300, 200]},
                     "5": {"member": [1, 4], "loc": [400, 300], "forecolor": 0}}}]}})";
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    ASSERT_TRUE(runner::loadMovie(movie, "movie.json", "", world, &loaded, &error)) << error;
    world.movie().cast(1).member(3)->setComposite(smallPng());

    ASSERT_TRUE(runner::pictures::writeStage(world, world.movie(), 2, drawnPath(), &error)) << error;
    const Pixels got = drawn("boxes_and_image.png");
    ASSERT_EQ(got.width, 640);
    ASSERT_EQ(got.height, 480);

    // What the picture must show, read from it directly.
    struct Spot {
        int x, y;
        uint32_t rgb;
    } spots[] = {{0, 0, 0x333333},   {600, 20, 0x333333},  // frame 2: channel 4 is gone
                 {76, 64, 0xFF0000}, {105, 74, 0xFF0000},  // channel 1's box from its top left
                 {106, 74, 0x00FF00},                      // channel 2 over it
                 {123, 95, 0x00FF00}, {153, 105, 0x00FF00}, {154, 105, 0x333333},
                 {298, 199, 0xFF0000}, {301, 199, 0xFF0000}, {298, 200, 0x00FF00}, {302, 200, 0x333333}};
    for (const Spot& s : spots) EXPECT_EQ(got.at(s.x, s.y), s.rgb) << s.x << "," << s.y;

    // The named box shows something besides its colour: its name.
    bool lettered = false;
    for (int y = 284; y < 316; ++y)
        for (int x = 376; x < 424; ++x) lettered = lettered || got.at(x, y) != 0xFFFFFF;
    EXPECT_TRUE(lettered);

    // And every pixel outside the named box as checked in.
    expectPicture(got, "boxes_and_image.png",
                  [](int x, int y) { return x >= 376 && x < 424 && y >= 284 && y < 316; });
}

TEST(StagePicture, ANameInNoUtf8LeavesTheSpritesAfterItDrawn) {
    // A name from a script in another encoding ("caf\xE9"), or with a zero byte in it: the
    // sprites after it are drawn all the same, and it is lettered.
    const std::string movie = R"({"stageColor": 172, "casts": [{"members": [
        {"index": 1, "type": "button"}, {"index": 2, "type": "button"}, {"index": 3, "type": "button", "name": "after"}]}],
      "score": {"frames": [{"sprites": {"1": {"member": [1, 1], "loc": [100, 100], "forecolor": 35},
                                        "2": {"member": [1, 2], "loc": [200, 100], "forecolor": 35},
                                        "3": {"member": [1, 3], "loc": [300, 100], "forecolor": 185}}}]}})";
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    ASSERT_TRUE(runner::loadMovie(movie, "movie.json", "", world, &loaded, &error)) << error;
    world.movie().cast(1).member(1)->rename("caf\xE9 \xC3");
    world.movie().cast(1).member(2)->rename(std::string("a\0b", 3));
    ASSERT_TRUE(runner::pictures::writeStage(world, world.movie(), 1, drawnPath(), &error)) << error;
    const Pixels got = drawn();
    ASSERT_EQ(got.width, 640);
    EXPECT_EQ(got.at(277, 85), 0x00FF00u);  // channel 3's box, clear of its name
    EXPECT_EQ(got.at(322, 114), 0x00FF00u);
    bool lettered = false;
    for (int y = 84; y < 116; ++y)
        for (int x = 76; x < 124; ++x) lettered = lettered || got.at(x, y) != 0xFF0000;
    EXPECT_TRUE(lettered);
}

TEST(Filmstrip, TwoFramesInCellsOfOneSize) {
    // Frame 1: a red box at the loop's origin; frame 2: a green one further right and down.
    // The cells hold both extents (-24..44 by -16..26) with the margin: 84 by 58 each.
    const std::string movie = R"({"stageColor": 172, "casts": [{"members": [
        {"index": 1, "type": "shape"},
        {"index": 2, "type": "filmLoop", "name": "Spinner", "score": {"frames": [
          {"sprites": {"1": {"member": [1, 1], "loc": [0, 0], "forecolor": 35}}},
          {"sprites": {"1": {"member": [1, 1], "loc": [20, 10], "forecolor": 185}}}]}}]}]})";
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    ASSERT_TRUE(runner::loadMovie(movie, "movie.json", "", world, &loaded, &error)) << error;

    EXPECT_FALSE(runner::pictures::writeFilmstrip(world, world.movie(), "nothing", drawnPath(), &error));
    EXPECT_EQ(error, "no filmloop named \"nothing\"");
    ASSERT_TRUE(runner::pictures::writeFilmstrip(world, world.movie(), "spinner", drawnPath(), &error)) << error;
    const Pixels got = drawn("filmstrip_two_frames.png");
    ASSERT_EQ(got.width, 4 + 2 * (84 + 4));
    ASSERT_EQ(got.height, 16 + 58 + 4);

    struct Spot {
        int x, y;
        uint32_t rgb;
    } spots[] = {{2, 40, 0x808080},  {90, 40, 0x808080},  {178, 40, 0x808080},  // the gaps
                 {4, 16, 0x333333},  {87, 73, 0x333333},  {92, 16, 0x333333},   // the cells' corners
                 {12, 24, 0xFF0000}, {59, 55, 0xFF0000},  {60, 55, 0x333333},   // frame 1's box
                 {120, 34, 0x00FF00}, {167, 65, 0x00FF00}, {119, 34, 0x333333}, {130, 30, 0x333333}};
    for (const Spot& s : spots) EXPECT_EQ(got.at(s.x, s.y), s.rgb) << s.x << "," << s.y;
    expectPicture(got, "filmstrip_two_frames.png", [](int, int y) { return y < 16; });
}

TEST(ScorePicture, ChannelsDownFramesAcrossThePlayheadMarked) {
    // Channels 3 and 7 hold members (7 in frame 3 only); the playhead is at frame 2.
    const std::string movie = R"({"frame": 2, "casts": [{"members": [{"index": 1, "type": "shape", "name": "ball"}]}],
      "score": {"frames": [
        {"label": "intro", "sprites": {"3": {"member": [1, 1], "loc": [0, 0]}}},
        {"sprites": {"3": {"member": [1, 1], "loc": [0, 0]}}},
        {"label": "end", "sprites": {"7": {"member": [1, 1], "loc": [0, 0]}}}]}})";
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    ASSERT_TRUE(runner::loadMovie(movie, "movie.json", "", world, &loaded, &error)) << error;
    ASSERT_TRUE(runner::pictures::writeScore(world, world.movie(), drawnPath(), &error)) << error;
    const Pixels got = drawn();
    ASSERT_EQ(got.width, 32 + 3 * 48);
    ASSERT_EQ(got.height, 32 + 2 * 16);

    // Each cell's right end, clear of its text, and the lines between them.
    struct Spot {
        int x, y;
        uint32_t rgb;
    } spots[] = {{124, 20, 0xE03030}, {76, 20, 0xDDDDDD},                      // frame 2's number marked
                 {76, 36, 0xB8D4F0},  {120, 36, 0xB8D4F0}, {168, 36, 0xFFFFFF},  // channel 3's row
                 {76, 52, 0xFFFFFF},  {120, 52, 0xFFFFFF}, {168, 52, 0xB8D4F0},  // channel 7's row
                 {79, 40, 0xAAAAAA},  {150, 47, 0xAAAAAA},                     // the grid
                 {80, 50, 0xE03030},  {126, 50, 0xE03030}};                    // frame 2's column outlined
    for (const Spot& s : spots) EXPECT_EQ(got.at(s.x, s.y), s.rgb) << s.x << "," << s.y;
}

}  // namespace

namespace {

// Each span one bar, edged where it begins and ends (two spans one after another stay two),
// and the frame script channel above the sprites' rows.
TEST(ScorePicture, SpansAsBarsAndTheFrameScripts) {
    const std::string movie = R"({"frame": 4, "casts": [{"members": [{"index": 1, "type": "shape", "name": "ball"}]}],
      "score": {"frames": [{"sprites": {"1": {"member": [1, 1]}}}, {"sprites": {"1": {"member": [1, 1]}}},
                           {"sprites": {"1": {"member": [1, 1]}}}, {}]}})";
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    ASSERT_TRUE(runner::loadMovie(movie, "movie.json", "", world, &loaded, &error)) << error;
    runner::SpriteSpans spans;
    spans.describe(1, runner::Span{1, 2});
    spans.describe(1, runner::Span{3, 3});
    runner::pictures::ScoreExtras extras;
    extras.spans = &spans;
    extras.frameScripts[2] = "stay";
    ASSERT_TRUE(runner::pictures::writeScore(world, world.movie(), drawnPath(), &error, extras)) << error;
    const Pixels got = drawn();
    ASSERT_EQ(got.width, 32 + 4 * 48);
    ASSERT_EQ(got.height, 32 + 2 * 16);
    using runner::pictures::kFilledCellColor;
    using runner::pictures::kScriptCellColor;
    using runner::pictures::kSpanEdgeColor;
    struct Spot {
        int x, y;
        uint32_t rgb;
    } spots[] = {{124, 44, kScriptCellColor}, {76, 44, 0xFFFFFF},                       // the script row: frame 2
                 {32, 50, kSpanEdgeColor},    {33, 50, kSpanEdgeColor}, {34, 60, kFilledCellColor},  // span 1 begins
                 {120, 60, kFilledCellColor}, {125, 50, kSpanEdgeColor}, {126, 50, kSpanEdgeColor},  // and ends
                 {128, 50, kSpanEdgeColor},   {173, 50, kSpanEdgeColor}, {170, 60, kFilledCellColor},  // span 2
                 {200, 60, 0xFFFFFF}};                                                    // frame 4 is empty
    for (const Spot& s : spots) EXPECT_EQ(got.at(s.x, s.y), s.rgb) << s.x << "," << s.y;
    world.finish();
}

}  // namespace

namespace {

// A PNG header claiming width by height, with no pixels behind it.
std::vector<uint8_t> claimedPng(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(side >> shift));
    bytes.resize(bytes.size() + 5, 0);
    return bytes;
}

TEST(StagePicture, SpritesAtTheEdgesOfThirtyTwoBitsAreDrawnOffTheStage) {
    const std::string movie = R"({"casts": [{"members": [{"index": 1, "type": "shape"}]}],
      "score": {"frames": [{"sprites": {
        "1": {"member": [1, 1], "loc": [2147483647, 2147483647]},
        "2": {"member": [1, 1], "loc": [-2147483648, -2147483648]},
        "3": {"member": [1, 1], "loc": [-2147483648, 2147483647]}}}]}})";
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    ASSERT_TRUE(runner::loadMovie(movie, "movie.json", "", world, &loaded, &error)) << error;
    ASSERT_TRUE(runner::pictures::writeStage(world, world.movie(), 1, drawnPath(), &error)) << error;
    const Pixels got = drawn();
    EXPECT_EQ(got.at(0, 0), got.at(639, 479));
}

TEST(StagePicture, AnImageClaimingMorePixelsThanThePictureBoundIsRefusedUndecoded) {
    const std::string movie = R"({"casts": [{"members": [{"index": 1, "type": "bitmap", "name": "huge"}]}],
      "score": {"frames": [{"sprites": {"1": {"member": [1, 1], "loc": [10, 10]}}}]}})";
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    ASSERT_TRUE(runner::loadMovie(movie, "movie.json", "", world, &loaded, &error)) << error;
    world.movie().cast(1).member(1)->setComposite(claimedPng(32000, 16000));
    EXPECT_FALSE(runner::pictures::writeStage(world, world.movie(), 1, drawnPath(), &error));
    EXPECT_EQ(error, "member \"huge\" is an image of 32000 by 16000 pixels, past the 16777216 pixels a picture may have");
    EXPECT_FALSE(std::filesystem::exists(drawnPath()));
}

TEST(Filmstrip, AFilmstripPastThePictureBoundIsRefusedBeforeItIsMade) {
    const std::string movie = R"({"casts": [{"members": [
        {"index": 1, "type": "shape"},
        {"index": 2, "type": "filmLoop", "name": "Wide", "score": {"frames": [
          {"sprites": {"1": {"member": [1, 1], "loc": [-2147483648, 0]}}},
          {"sprites": {"1": {"member": [1, 1], "loc": [2147483647, 0]}}}]}}]}]})";
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    ASSERT_TRUE(runner::loadMovie(movie, "movie.json", "", world, &loaded, &error)) << error;
    EXPECT_FALSE(runner::pictures::writeFilmstrip(world, world.movie(), "wide", drawnPath(), &error));
    EXPECT_EQ(error, "its picture would be 8589934634 by 68 pixels, past 32767 a side or 16777216 in all");
}

}  // namespace
