// The sprites on the stage apart from the score: a script's set holds for the rest of the
// sprite's span and goes with it (the player's end of the span, or the playhead leaving it),
// a puppet keeps it past the span, the score shows wherever nothing was set, and every
// value the stage took is given back once.
#include <gtest/gtest.h>

#include <string>

#include "refhost/movie/score.h"
#include "refhost/world.h"
#include "runner/movie/movie_loader.h"
#include "runner/movie/stage_sprites.h"

namespace {

class StageSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Channel 1: a span of frames 1 to 3, then one of 4 to 5; channel 2 empty.
        const std::string text = R"({"casts": [{"members": [{"index": 1, "type": "bitmap"}]}], "score": {
            "spans": [{"channel": 1, "frames": [1, 3], "member": [1, 1], "loc": [10, 10]},
                      {"channel": 1, "frames": [4, 5], "member": [1, 1], "loc": [50, 50]}]}})";
        runner::LoadedMovie loaded;
        std::string error;
        ASSERT_TRUE(runner::loadMovie(text, "movie.json", "", world, &loaded, &error)) << error;
        runner::SpriteSpans spans;
        for (const auto& s : loaded.spans) spans.describe(s.channel, runner::Span{s.start, s.end});
        stage.describeSpans(movie(), spans);
    }
    void TearDown() override {
        stage.clear();
        world.finish();
    }
    refhost::Movie& movie() { return world.movie(); }
    int32_t locH(int32_t channel) {
        const int32_t frame = movie().playhead();
        const refhost::ValueEntry* e = world.store().find(stage.value(movie(), frame, channel, "loc"));
        return e != nullptr && e->type == refhost::ValueType::Point ? e->point.x : -1;
    }
    // A value of the caller's own, as the runner's values cross to the host: the stage takes it over.
    void setLocH(int32_t channel, int32_t x) {
        refhost::ValueEntry e;
        e.type = refhost::ValueType::Point;
        e.point = {x, 0};
        stage.set(movie(), channel, "loc", world.store().make(e));
    }

    refhost::World world;
    runner::StageSprites stage{world};
};

TEST_F(StageSpritesTest, ASetHoldsForTheSpanAndTheScoreShowsAgainAfterIt) {
    movie().setPlayhead(1);
    setLocH(1, 99);
    setLocH(1, 98);  // a second set gives the first value back
    EXPECT_EQ(locH(1), 98);
    movie().setPlayhead(3);
    EXPECT_EQ(locH(1), 98);
    // The score under it is untouched, and the library's change there stays hidden.
    const refhost::ValueEntry* score = world.store().find(movie().score.spriteValue(3, 1, "loc"));
    EXPECT_EQ(score->point.x, 10);
    movie().setPlayhead(4);  // the next span: the set is gone
    EXPECT_EQ(locH(1), 50);
    movie().setPlayhead(2);
    EXPECT_EQ(locH(1), 10);
}

TEST_F(StageSpritesTest, TheEndOfTheSpanDropsTheSetUnlessThePuppetKeepsIt) {
    movie().setPlayhead(2);
    setLocH(1, 77);
    stage.endSpan(movie(), 1);  // the player's endSprite, the playhead still inside
    EXPECT_EQ(locH(1), 10);

    setLocH(1, 66);
    stage.puppet(movie(), 1, true);
    stage.endSpan(movie(), 1);
    movie().setPlayhead(5);
    EXPECT_EQ(locH(1), 66);
    EXPECT_TRUE(stage.isPuppet(movie(), 1));
    stage.puppet(movie(), 1, false);
    EXPECT_EQ(locH(1), 50);
    EXPECT_FALSE(stage.isPuppet(movie(), 1));
}

TEST_F(StageSpritesTest, ASetOnAnEmptyChannelHoldsOnItsFrameAloneAndOtherFramesReadTheScore) {
    movie().setPlayhead(2);
    setLocH(2, 5);
    stage.setVisible(movie(), 2, false);
    EXPECT_EQ(locH(2), 5);
    EXPECT_FALSE(stage.visible(movie(), 2));
    // A frame other than the playhead's is the score's, whatever was set.
    setLocH(1, 44);
    const refhost::ValueEntry* other = world.store().find(stage.value(movie(), 3, 1, "loc"));
    EXPECT_EQ(other->point.x, 10);
    movie().setPlayhead(3);
    EXPECT_EQ(locH(2), 0);  // the score's default
    EXPECT_TRUE(stage.visible(movie(), 2));
}

}  // namespace
