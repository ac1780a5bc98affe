// The stage as an author checks it by eye, a picture a rule: a text member, each ink drawn as
// itself, blend 50, a stretched sprite, colours by palette index and by rgb, shapes. Each is
// compared with its checked-in picture pixel by pixel (texts' boxes apart, whose letters are
// the machine's fonts'), and a few pixels say what the rule is.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "picture_check.h"
#include "refhost/movie/cast.h"
#include "refhost/world.h"
#include "runner/movie/movie_loader.h"
#include "runner/movie/stage_sprites.h"
#include "runner/pictures/stage_picture.h"

namespace {

using namespace picture_check;
using runner::pictures::Area;

// An 8 by 8 PNG, made by the back end itself: white, with a red ring round a white hole.
std::vector<uint8_t> ringPng() {
    runner::pictures::DisplayList list(8, 8, 0xFFFFFF);
    list.fill(Area{1, 1, 6, 6}, 0xFF0000);
    list.fill(Area{3, 3, 2, 2}, 0xFFFFFF);
    const std::string path = drawnPath() + ".ring.png";
    std::string error;
    EXPECT_TRUE(runner::pictures::writePng(list, path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(path);
    return bytes;
}

struct Spot {
    int x, y;
    uint32_t rgb;
};

struct Case {
    const char* picture;
    // Sprites of the movie's one frame (its members: 1 ring bitmap, 2 small bitmap, 3 field,
    // 4 filled oval, 5 outlined rect, 6 outlined oval, 7 filled rect), on a 0x333333 stage.
    const char* sprites;
    // Sets on the stage, as a script makes them: channel, property, integer.
    std::vector<std::tuple<int32_t, const char*, int32_t>> sets;
    std::vector<Spot> spots;
    Area text;  // where letters are (not compared); empty for none
};

const char* const kMembers = R"([
    {"index": 1, "type": "bitmap", "name": "ring"}, {"index": 2, "type": "bitmap", "name": "small"},
    {"index": 3, "type": "field", "name": "note", "size": [100, 40], "text": "Hello"},
    {"index": 4, "type": "shape", "shapeType": "oval", "size": [40, 20]},
    {"index": 5, "type": "shape", "filled": false, "size": [30, 20]},
    {"index": 6, "type": "shape", "shapeType": "oval", "filled": false, "size": [21, 21]},
    {"index": 7, "type": "shape", "size": [20, 20]}])";

TEST(StageDrawing, EachRuleAsItsPicture) {
    const Case cases[] = {
        // The ring at (96, 96): copy keeps its white; matte drops the white around it;
        // background transparent every white pixel.
        {"ink_copy.png", R"("1": {"member": [1, 1], "loc": [100, 100]})", {},
         {{96, 96, 0xFFFFFF}, {97, 97, 0xFF0000}, {99, 99, 0xFFFFFF}, {95, 95, 0x333333}}, {}},
        {"ink_matte.png", R"("1": {"member": [1, 1], "loc": [100, 100], "ink": 8})", {},
         {{96, 96, 0x333333}, {97, 97, 0xFF0000}, {99, 99, 0xFFFFFF}}, {}},
        {"ink_background_transparent.png", R"("1": {"member": [1, 1], "loc": [100, 100], "ink": 36})", {},
         {{96, 96, 0x333333}, {97, 97, 0xFF0000}, {99, 99, 0x333333}}, {}},
        // Half of red over the stage's grey, each channel rounded.
        {"blend_50.png", R"("1": {"member": [1, 7], "loc": [100, 100], "forecolor": 35, "blend": 50})", {},
         {{100, 100, 0x991919}, {89, 100, 0x333333}}, {}},
        // The 4 by 2 image (red over green) stretched to 40 by 20 about its loc.
        {"stretched.png", R"("1": {"member": [1, 2], "loc": [100, 100]})", {{1, "width", 40}, {1, "height", 20}},
         {{80, 90, 0xFF0000}, {119, 99, 0xFF0000}, {80, 100, 0x00FF00}, {119, 109, 0x00FF00}, {79, 95, 0x333333},
          {120, 95, 0x333333}}, {}},
        // Palette indices: 0 white, 255 black, 35 red, 185 green; and a colour by rgb.
        {"colors_by_index.png",
         R"("1": {"member": [1, 7], "loc": [100, 100], "forecolor": 0}, "2": {"member": [1, 7], "loc": [130, 100]},
            "3": {"member": [1, 7], "loc": [160, 100], "forecolor": 35}, "4": {"member": [1, 7], "loc": [190, 100], "forecolor": 185})",
         {}, {{100, 100, 0xFFFFFF}, {130, 100, 0x000000}, {160, 100, 0xFF0000}, {190, 100, 0x00FF00}}, {}},
        {"colors_by_rgb.png", R"("1": {"member": [1, 7], "loc": [100, 100]})", {{1, "color", 0x123456}},
         {{100, 100, 0x123456}, {90, 90, 0x123456}, {89, 89, 0x333333}}, {}},
        // A filled oval, an outlined rectangle, an outlined circle, in the default black.
        {"shapes.png",
         R"("1": {"member": [1, 4], "loc": [100, 100]}, "2": {"member": [1, 5], "loc": [200, 100]},
            "3": {"member": [1, 6], "loc": [300, 100]})",
         {}, {{100, 100, 0x000000}, {80, 90, 0x333333}, {81, 100, 0x000000},   // the oval and its corner
              {185, 90, 0x000000}, {200, 100, 0x333333}, {214, 109, 0x000000},  // the rectangle's sides
              {300, 100, 0x333333}, {290, 100, 0x000000}, {300, 90, 0x000000}, {290, 90, 0x333333}}, {}},
        // The field's text in the sprite's colour on its background (white by default).
        {"text_member.png", R"("1": {"member": [1, 3], "loc": [100, 100]})", {{1, "color", 0xFF0000}},
         {{50, 80, 0xFFFFFF}, {149, 119, 0xFFFFFF}, {49, 80, 0x333333}}, Area{50, 80, 100, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const std::string movie = std::string(R"({"stageColor": 172, "casts": [{"members": )") + kMembers +
                                  R"(}], "score": {"frames": [{"sprites": {)" + c.sprites + "}}]}}";
        refhost::World world;
        runner::LoadedMovie loaded;
        std::string error;
        ASSERT_TRUE(runner::loadMovie(movie, "movie.json", "", world, &loaded, &error)) << error;
        world.movie().cast(1).member(1)->setComposite(ringPng());
        world.movie().cast(1).member(2)->setComposite(smallPng());
        {
            runner::StageSprites stage(world);
            for (const auto& [channel, property, value] : c.sets) {
                // A value of the stage's own, as a script's set hands it over.
                refhost::ValueEntry entry;
                entry.type = refhost::ValueType::Integer;
                entry.integer = value;
                stage.set(world.movie(), channel, property, world.store().make(std::move(entry)));
            }
            ASSERT_TRUE(runner::pictures::writeStage(world, world.movie(), 1, drawnPath(), &error, &stage)) << error;
        }
        const Pixels got = drawn(c.picture);
        for (const Spot& s : c.spots) EXPECT_EQ(got.at(s.x, s.y), s.rgb) << s.x << "," << s.y;
        const Area text = c.text;
        if (text.width > 0) {
            // Letters in the sprite's colour, whatever the font.
            bool lettered = false;
            for (int y = text.top; y < text.bottom(); ++y)
                for (int x = text.left; x < text.right(); ++x) lettered = lettered || (got.at(x, y) >> 16 & 0xFF) > (got.at(x, y) & 0xFF);
            EXPECT_TRUE(lettered);
        }
        expectPicture(got, c.picture, [&](int x, int y) {
            return x >= text.left && x < text.right() && y >= text.top && y < text.bottom();
        });
        world.finish();
    }
}

}  // namespace

namespace {

// Lines are broken where the platform-neutral width says, so both back ends letter the same
// lines: at RETURN, between words, inside a word longer than the box; none below the box.
TEST(StageDrawing, TextWrapsInItsBoxAlikeEverywhere) {
    runner::pictures::DisplayList list(200, 200, 0);
    // 64 pixels wide: 10 characters a line; 3 lines fit in 40.
    list.wrappedText("one two three four\rfive\r\nsixseveneightnine ten", Area{0, 0, 64, 40}, 0xFF0000, list.whole());
    std::vector<std::string> lines;
    for (const runner::pictures::Item& item : list.items())
        if (item.kind == runner::pictures::Item::Kind::Text) lines.push_back(item.text + "@" + std::to_string(item.y));
    EXPECT_EQ(lines, (std::vector<std::string>{"one two@10", "three four@22", "five@34"}));
    runner::pictures::DisplayList wide(200, 200, 0);
    wide.wrappedText("sixseveneightnine ten", Area{0, 0, 64, 100}, 0, wide.whole());
    lines.clear();
    for (const runner::pictures::Item& item : wide.items())
        if (item.kind == runner::pictures::Item::Kind::Text) lines.push_back(item.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"sixsevenei", "ghtnine", "ten"}));
}

}  // namespace
