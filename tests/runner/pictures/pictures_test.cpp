// The pictures. --stage's: the stage's colour, sprites in channel order at their locs, a bitmap
// member's PNG image as that image, other members as boxes of their sprite's colour. The
// picture is compared with a checked-in one pixel by pixel, but for the named box, whose
// text depends on the machine's fonts: there only "something other than the box" is asked.
// --filmstrip's: two frames of a filmloop in cells of one size, compared but for the strip
// of frame numbers. --score's: the grid's places and colours, read from the picture (its
// cells are mostly text).
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "refhost/movie/cast.h"
#include "refhost/world.h"
#include "runner/movie/movie_loader.h"
#include "runner/pictures/filmstrip.h"
#include "runner/pictures/score_picture.h"
#include "runner/pictures/stage_picture.h"

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface load(const std::string& path) { return Surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy); }

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    uint32_t p;
    std::memcpy(&p, row + 4 * x, 4);
    return p & 0xFFFFFF;
}

// A 4x2 PNG, red above and green below, as readMedia of a PNG file would make a member's bytes.
std::vector<uint8_t> smallPng() {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 2), cairo_surface_destroy);
    for (int x = 0; x < 4; ++x) {
        const uint32_t red = 0xFF0000, green = 0x00FF00;
        std::memcpy(cairo_image_surface_get_data(s.get()) + 4 * x, &red, 4);
        std::memcpy(cairo_image_surface_get_data(s.get()) + cairo_image_surface_get_stride(s.get()) + 4 * x, &green, 4);
    }
    cairo_surface_mark_dirty(s.get());
    std::vector<uint8_t> bytes;
    cairo_surface_write_to_png_stream(
        s.get(),
        [](void* into, const unsigned char* data, unsigned int length) {
            auto& b = *static_cast<std::vector<uint8_t>*>(into);
            b.insert(b.end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

// Compares got with the checked-in picture name (tests/runner/pictures/), but for the pixels
// skip() names; PELLUMOR_UPDATE_PICTURES writes got in its place instead.
template <class Skip>
void expectPicture(cairo_surface_t* got, const std::string& name, Skip skip) {
    const std::string path = PELLUMOR_SOURCE_DIR "/tests/runner/pictures/" + name;
    if (std::getenv("PELLUMOR_UPDATE_PICTURES") != nullptr) {
        cairo_surface_write_to_png(got, path.c_str());
        return;
    }
    Surface expected = load(path);
    ASSERT_EQ(cairo_surface_status(expected.get()), CAIRO_STATUS_SUCCESS) << path;
    const int width = cairo_image_surface_get_width(got), height = cairo_image_surface_get_height(got);
    ASSERT_EQ(cairo_image_surface_get_width(expected.get()), width);
    ASSERT_EQ(cairo_image_surface_get_height(expected.get()), height);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!skip(x, y) && pixel(got, x, y) != pixel(expected.get(), x, y)) ++differing;
    EXPECT_EQ(differing, 0) << name;
}

// A file of each test's own: CTest runs the tests of this file side by side.
std::string drawnPath() {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return (std::filesystem::temp_directory_path() / ("pellumor-picture-" + test + ".png")).string();
}

TEST(StagePicture, BoxesAndAnImageAtTheirLocs) {
    // Channel 2's box is drawn over channel 1's where they meet; channel 4 is in frame 1 only.
    const std::string movie = R"({"stageColor": 3355443, "casts": [{"members": [
        {"index": 1, "type": "shape"}, {"index": 2, "type": "bitmap", "media": "no PNG"},
        {"index": 3, "type": "bitmap"}, {"index": 4, "type": "button", "name": "OK"}]}],
      "score": {"frames": [
        {"sprites": {"4": {"member": [1, 1], "loc": [600, 20], "forecolor": 255}}},
        {"sprites": {"1": {"member": [1, 1], "loc": [100, 80], "forecolor": 16711680},
                     "2": {"member": [1, 2], "loc": [130, 90], "forecolor": 65280},
                     "3": {"member": [1, 3], "loc": [300, 200]},
                     "5": {"member": [1, 4], "loc": [400, 300], "forecolor": 16777215}}}]}})";
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    ASSERT_TRUE(runner::loadMovie(movie, "movie.json", "", world, &loaded, &error)) << error;
    world.movie().cast(1).member(3)->setComposite(smallPng());

    const std::string drawn = drawnPath();
    ASSERT_TRUE(runner::pictures::writeStage(world, world.movie(), 2, drawn, &error)) << error;
    Surface got = load(drawn);
    std::filesystem::remove(drawn);
    ASSERT_EQ(cairo_surface_status(got.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(got.get()), 640);
    ASSERT_EQ(cairo_image_surface_get_height(got.get()), 480);

    // What the picture must show, read from it directly.
    struct Spot {
        int x, y;
        uint32_t rgb;
    } spots[] = {{0, 0, 0x333333},   {600, 20, 0x333333},  // frame 2: channel 4 is gone
                 {76, 64, 0xFF0000}, {105, 74, 0xFF0000},  // channel 1's box from its top left
                 {106, 74, 0x00FF00},                      // channel 2 over it
                 {123, 95, 0x00FF00}, {153, 105, 0x00FF00}, {154, 105, 0x333333},
                 {298, 199, 0xFF0000}, {301, 199, 0xFF0000}, {298, 200, 0x00FF00}, {302, 200, 0x333333}};
    for (const Spot& s : spots) EXPECT_EQ(pixel(got.get(), s.x, s.y), s.rgb) << s.x << "," << s.y;

    // The named box shows something besides its colour: its name.
    bool lettered = false;
    for (int y = 284; y < 316; ++y)
        for (int x = 376; x < 424; ++x) lettered = lettered || pixel(got.get(), x, y) != 0xFFFFFF;
    EXPECT_TRUE(lettered);

    // And every pixel outside the named box as checked in.
    expectPicture(got.get(), "boxes_and_image.png",
                  [](int x, int y) { return x >= 376 && x < 424 && y >= 284 && y < 316; });
}

TEST(Filmstrip, TwoFramesInCellsOfOneSize) {
    // Frame 1: a red box at the loop's origin; frame 2: a green one further right and down.
    // The cells hold both extents (-24..44 by -16..26) with the margin: 84 by 58 each.
    const std::string movie = R"({"stageColor": 3355443, "casts": [{"members": [
        {"index": 1, "type": "shape"},
        {"index": 2, "type": "filmLoop", "name": "Spinner", "score": {"frames": [
          {"sprites": {"1": {"member": [1, 1], "loc": [0, 0], "forecolor": 16711680}}},
          {"sprites": {"1": {"member": [1, 1], "loc": [20, 10], "forecolor": 65280}}}]}}]}]})";
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    ASSERT_TRUE(runner::loadMovie(movie, "movie.json", "", world, &loaded, &error)) << error;

    EXPECT_FALSE(runner::pictures::writeFilmstrip(world, world.movie(), "nothing", drawnPath(), &error));
    EXPECT_EQ(error, "no filmloop named \"nothing\"");
    ASSERT_TRUE(runner::pictures::writeFilmstrip(world, world.movie(), "spinner", drawnPath(), &error)) << error;
    Surface got = load(drawnPath());
    std::filesystem::remove(drawnPath());
    ASSERT_EQ(cairo_surface_status(got.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(got.get()), 4 + 2 * (84 + 4));
    ASSERT_EQ(cairo_image_surface_get_height(got.get()), 16 + 58 + 4);

    struct Spot {
        int x, y;
        uint32_t rgb;
    } spots[] = {{2, 40, 0x808080},  {90, 40, 0x808080},  {178, 40, 0x808080},  // the gaps
                 {4, 16, 0x333333},  {87, 73, 0x333333},  {92, 16, 0x333333},   // the cells' corners
                 {12, 24, 0xFF0000}, {59, 55, 0xFF0000},  {60, 55, 0x333333},   // frame 1's box
                 {120, 34, 0x00FF00}, {167, 65, 0x00FF00}, {119, 34, 0x333333}, {130, 30, 0x333333}};
    for (const Spot& s : spots) EXPECT_EQ(pixel(got.get(), s.x, s.y), s.rgb) << s.x << "," << s.y;
    expectPicture(got.get(), "filmstrip_two_frames.png", [](int, int y) { return y < 16; });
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
    Surface got = load(drawnPath());
    std::filesystem::remove(drawnPath());
    ASSERT_EQ(cairo_surface_status(got.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(got.get()), 32 + 3 * 48);
    ASSERT_EQ(cairo_image_surface_get_height(got.get()), 32 + 2 * 16);

    // Each cell's right end, clear of its text, and the lines between them.
    struct Spot {
        int x, y;
        uint32_t rgb;
    } spots[] = {{124, 20, 0xE03030}, {76, 20, 0xDDDDDD},                      // frame 2's number marked
                 {76, 36, 0xB8D4F0},  {120, 36, 0xB8D4F0}, {168, 36, 0xFFFFFF},  // channel 3's row
                 {76, 52, 0xFFFFFF},  {120, 52, 0xFFFFFF}, {168, 52, 0xB8D4F0},  // channel 7's row
                 {79, 40, 0xAAAAAA},  {150, 47, 0xAAAAAA},                     // the grid
                 {80, 50, 0xE03030},  {126, 50, 0xE03030}};                    // frame 2's column outlined
    for (const Spot& s : spots) EXPECT_EQ(pixel(got.get(), s.x, s.y), s.rgb) << s.x << "," << s.y;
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
    Surface got = load(drawnPath());
    std::filesystem::remove(drawnPath());
    EXPECT_EQ(pixel(got.get(), 0, 0), pixel(got.get(), 639, 479));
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
    EXPECT_EQ(error, "its picture would be 8589934730 by 68 pixels, past 32767 a side or 16777216 in all");
}

}  // namespace
