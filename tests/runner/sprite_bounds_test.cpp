// A sprite's box takes a PNG image's size from the image's header alone: the mouse finds
// sprites by it where no drawing library is built in.
#include <gtest/gtest.h>

#include <vector>

#include "runner/movie/sprite_bounds.h"

namespace {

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
    std::vector<uint8_t> truncated = pngHeader(5, 7);
    truncated.pop_back();
    std::vector<uint8_t> otherChunk = pngHeader(5, 7);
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
        int32_t w = 0, h = 0;
        EXPECT_EQ(runner::pngSize(&c.bytes, &w, &h), c.image) << c.what;
        EXPECT_EQ(w, c.width) << c.what;
        EXPECT_EQ(h, c.height) << c.what;
    }
    int32_t w = 0, h = 0;
    EXPECT_FALSE(runner::pngSize(nullptr, &w, &h)) << "a member without media";
}

TEST(SpriteBounds, ABoxHoldsItsLeftAndTopEdgesButNotItsRightAndBottom) {
    const runner::SpriteBox box{76, 64, 48, 32};
    EXPECT_TRUE(box.contains(76, 64));
    EXPECT_TRUE(box.contains(123, 95));
    EXPECT_FALSE(box.contains(124, 70));
    EXPECT_FALSE(box.contains(80, 96));
    EXPECT_FALSE(box.contains(75, 70));
}

}  // namespace

namespace {

TEST(SpriteBounds, BoxesAtTheEdgesOfThirtyTwoBitsHoldTheirPointsWithoutOverflow) {
    const runner::SpriteBox right{int64_t{2147483647} - 24, int64_t{2147483647} - 16, 48, 32};
    EXPECT_TRUE(right.contains(2147483647, 2147483647));
    EXPECT_FALSE(right.contains(-2147483648LL, 2147483647));
    const runner::SpriteBox left{int64_t{-2147483648LL} - 24, int64_t{-2147483648LL} - 16, 48, 32};
    EXPECT_TRUE(left.contains(-2147483648LL, -2147483648LL));
    EXPECT_FALSE(left.contains(2147483647, -2147483648LL));
}

}  // namespace
