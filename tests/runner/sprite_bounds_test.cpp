// A sprite's box takes a PNG image's size from the image's header alone: the mouse finds
// sprites by it where no drawing library is built in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "refhost/movie/cast.h"
#include "refhost/player/palette.h"
#include "refhost/world.h"
#include "runner/library/palette.h"
#include "runner/movie/movie_loader.h"
#include "runner/movie/sprite_bounds.h"

namespace {

// Builds the first 24 bytes of a PNG: 8 of signature, 4 of chunk length, 4 of chunk type, then
// width and height with the high byte first. A width of 0x0102 becomes 0, 1, 2, 2's place being
// the last: bytes 0, 0, 1, 2.
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(side >> shift));
    return bytes;
}

TEST(SpriteBounds, PngSizeComesFromTheHeaderAndAnythingElseIsNoImage) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool image;
        int32_t width, height;
    };
    // One byte short, 23 instead of 24, so the height is incomplete.
    std::vector<uint8_t> truncated = pngHeader(5, 7);
    truncated.pop_back();
    std::vector<uint8_t> otherChunk = pngHeader(5, 7);
    // Index 12 is the first letter of the chunk type, just after signature and length.
    otherChunk[12] = 'X';
    std::vector<uint8_t> notPng = pngHeader(5, 7);
    notPng[1] = 'Q';
    const Case cases[] = {
        {"a header", pngHeader(300, 2), true, 300, 2},
        {"its width's high byte read big-endian", pngHeader(0x0102, 0x0304), true, 0x0102, 0x0304},
        {"cut short before the height ends", truncated, false, 0, 0},
        {"a first chunk that is no header", otherChunk, false, 0, 0},
        {"another signature", notPng, false, 0, 0},
        {"an empty image", pngHeader(0, 4), false, 0, 0},
        {"a side past any screen (would overflow a box)", pngHeader(0x80000000u, 4), false, 0, 0},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that a refusal is also seen to leave both sides at 0.
        int32_t w = 0, h = 0;
        EXPECT_EQ(runner::pngSize(&c.bytes, &w, &h), c.image) << c.what;
        EXPECT_EQ(w, c.width) << c.what;
        EXPECT_EQ(h, c.height) << c.what;
    }
    int32_t w = 0, h = 0;
    EXPECT_FALSE(runner::pngSize(nullptr, &w, &h)) << "a member without media";
}

TEST(SpriteBounds, ABoxHoldsItsLeftAndTopEdgesButNotItsRightAndBottom) {
    // Left 76 plus width 48 is 124, and top 64 plus height 32 is 96. The last pixel inside is
    // therefore 123, 95, and boxes that touch share no pixel.
    const runner::SpriteBox box{76, 64, 48, 32};
    EXPECT_TRUE(box.contains(76, 64));
    EXPECT_TRUE(box.contains(123, 95));
    EXPECT_FALSE(box.contains(124, 70));
    EXPECT_FALSE(box.contains(80, 96));
    EXPECT_FALSE(box.contains(75, 70));
}

}  // namespace

// A member's size: a bitmap's PNG image's, else the size the description gave, else the
// default box; a bitmap's bytes that are no PNG image take the default box too.
TEST(SpriteBounds, AMembersSizeIsItsImagesOrItsDescribedOrTheDefault) {
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    ASSERT_TRUE(runner::loadMovie(R"({"casts": [{"members": [{"index": 1, "type": "bitmap"}, {"index": 2, "type": "bitmap"},
        {"index": 3, "type": "field", "size": [100, 40]}, {"index": 4, "type": "shape"}]}]})",
                                  "movie.json", "", world, &loaded, &error))
        << error;
    refhost::Cast& cast = world.movie().cast(1);
    cast.member(1)->setComposite(pngHeader(5, 7));
    cast.member(2)->setComposite({'n', 'o'});
    const std::pair<int32_t, std::pair<int32_t, int32_t>> sizes[] = {{1, {5, 7}}, {2, {48, 32}}, {3, {100, 40}}, {4, {48, 32}}};
    for (const auto& [index, size] : sizes) {
        int32_t width = 0, height = 0;
        runner::memberSize(world, *cast.member(index), &width, &height);
        EXPECT_EQ(std::make_pair(width, height), size) << index;
    }
    world.finish();
}

// The palette scripts name colours by is the one the reference host's colour service converts
// with: an index means one colour to the script, the pictures and the library alike.
TEST(DefaultPalette, IsTheReferenceHostsAndFindsTheNearestIndex) {
    const refhost::Palette& host = refhost::standardPalette();
    for (int32_t i = 0; i < 256; ++i) {
        const pellumor::ColorRgb& c = host[static_cast<size_t>(i)];
        const int32_t rgb = c.red << 16 | c.green << 8 | c.blue;
        EXPECT_EQ(runner::paletteRgb(i), rgb) << i;
        EXPECT_EQ(runner::nearestPaletteIndex(rgb), refhost::nearestIndex(host, c)) << i;
    }
    EXPECT_EQ(runner::paletteRgb(0), 0xFFFFFF);
    EXPECT_EQ(runner::paletteRgb(255), 0x000000);
    EXPECT_EQ(runner::nearestPaletteIndex(0x010203), 255);
}

namespace {

// A box at the edges of 32 bits (a loc there keeps its box inside them) holds its points,
// and a point at the other edge is outside it, without overflow on the way.
TEST(SpriteBounds, BoxesAtTheEdgesOfThirtyTwoBitsHoldTheirPointsWithoutOverflow) {
    const runner::SpriteBox right{2147483647 - 48, 2147483647 - 32, 48, 32};
    EXPECT_TRUE(right.contains(2147483646, 2147483646));
    EXPECT_FALSE(right.contains(-2147483647 - 1, 2147483646));
    const runner::SpriteBox left{-2147483647 - 1, -2147483647 - 1, 48, 32};
    EXPECT_TRUE(left.contains(-2147483647 - 1, -2147483647 - 1));
    EXPECT_FALSE(left.contains(2147483647, -2147483647 - 1));
}

}  // namespace
