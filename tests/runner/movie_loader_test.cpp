// Movie descriptions: names are checked against each other without regard to case, and a
// description holds at most 10000 movies and 100000 casts (docs/movie.md); past a bound it
// is refused before anything is made; so is a key given twice, a channel written two ways and
// a text past the language's bound.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "refhost/movie/score.h"
#include "refhost/world.h"
#include "runner/movie/movie_loader.h"

namespace {

// A description of `casts` external casts or `movies` further movies, named c<n> and m<n>;
// `last` replaces the last one's name when given.
std::string description(int casts, int movies, const std::string& last = {}) {
    std::string text = "{\"casts\": [{}";
    for (int i = 1; i <= casts; ++i)
        text += ", {\"name\": \"" + (i == casts && !last.empty() ? last : "c" + std::to_string(i)) + "\"}";
    text += "], \"movies\": [";
    for (int i = 1; i <= movies; ++i)
        text += std::string(i > 1 ? ", " : "") + "{\"name\": \"" +
                (i == movies && !last.empty() ? last : "m" + std::to_string(i)) + "\"}";
    return text + "]}";
}

std::string load(const std::string& text, refhost::World& world) {
    runner::LoadedMovie loaded;
    std::string error;
    return runner::loadMovie(text, "movie.json", "", world, &loaded, &error) ? "loaded" : error;
}

TEST(MovieLoader, NamesAndBounds) {
    struct Case {
        const char* what;
        std::string text;
        std::string answer;
    };
    const Case cases[] = {
        {"casts and movies by the thousand", description(2000, 2000), "loaded"},
        {"a cast named twice, in another case", description(3, 0, "C1"), "movie.json: casts[3].name: a second cast \"C1\""},
        {"a movie named twice, in another case", description(0, 3, "M2"),
         "movie.json: movies[2].name: a second movie \"M2\""},
        {"a movie named as the first", description(0, 2, "MAIN"), "movie.json: movies[1].name: a second movie \"MAIN\""},
        {"the 10001st movie", description(0, 10001), "movie.json: movies: more than 10000 movies"},
        {"the 100001st cast", description(100000, 0), "movie.json: casts: more than 100000 casts in the description"},
        {"a number beyond a double's range", "{\n  \"stageColor\": -1e999}",
         "movie.json:2:17: number overflow parsing '-1e999'"},
        // What the tree would hide is refused with its path: a key given twice, one channel
        // written two ways, a text past the language's bound.
        {"a key given twice", R"({"casts": [{"members": [{"index": 1, "type": "shape", "name": "a", "name": "b"}]}]})",
         "movie.json: casts[0].members[0]: the key \"name\" is given twice"},
        {"a key given twice at the top", R"({"stageColor": 1, "stageColor": 2})",
         "movie.json: the description: the key \"stageColor\" is given twice"},
        {"one key in two objects", R"({"casts": [{}, {"name": "a"}, {"name": "b"}]})", "loaded"},
        {"channel 1 as \"1\" and \"01\"",
         R"({"casts": [{"members": [{"index": 1, "type": "shape"}]}], "score": {"frames": [{}, {"sprites": {
             "1": {"member": [1, 1]}, "01": {"member": [1, 1]}}}]}})",
         "movie.json: score.frames[1].sprites.1: channel 1 is given already, as \"01\""},
        {"a name past 16 MiB", R"({"casts": [{"members": [{"index": 1, "type": "shape", "name": ")" +
                                   std::string((16u << 20) + 1, 'n') + "\"}]}]}",
         "movie.json: casts[0].members[0].name: a text longer than 16777216 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        refhost::World world;
        EXPECT_EQ(load(c.text, world), c.answer);
        world.finish();
    }
}

// Sprite spans: a channel's sprite from one frame to another, several one after another, a
// frame inside a span a keyframe; each fault one message with its place.
// A text or field member's text, a member's size and a shape's kind: given in the
// description, refused on members that have none and past their bounds.
TEST(MovieLoader, TextsAndLooksOfMembers) {
    auto member = [](const std::string& type, const std::string& text) {
        return "{\"casts\": [{\"members\": [{\"index\": 1, \"type\": \"" + type + "\", \"text\": \"" + text + "\"}]}]}";
    };
    for (const char* type : {"text", "field", "Field"}) {
        refhost::World world;
        EXPECT_EQ(load(member(type, "hello"), world), "loaded") << type;
        world.finish();
    }
    const std::pair<std::string, std::string> refused[] = {
        {member("bitmap", "hello"), "movie.json: casts[0].members[0].text: only a script member has a text"},
        {R"({"casts": [{"members": [{"index": 1, "type": "bitmap", "size": [5, 5]}]}]})",
         "movie.json: casts[0].members[0].size: a bitmap's size is its image's"},
        {R"({"casts": [{"members": [{"index": 1, "type": "text", "size": [0, 5]}]}]})",
         "movie.json: casts[0].members[0].size[0]: must be from 1 to 4096"},
        {R"({"casts": [{"members": [{"index": 1, "type": "shape", "shapeType": "star"}]}]})",
         "movie.json: casts[0].members[0].shapeType: is \"rect\" or \"oval\", not \"star\""},
        {R"({"casts": [{"members": [{"index": 1, "type": "text", "filled": true}]}]})",
         "movie.json: casts[0].members[0].filled: only a shape member has a filled"},
        {member("field", std::string((16u << 20) + 1, 'x')),
         "movie.json: casts[0].members[0].text: a text longer than 16777216 characters"},
    };
    for (const auto& [text, answer] : refused) {
        refhost::World world;
        EXPECT_EQ(load(text, world), answer);
        world.finish();
    }
}

TEST(MovieLoader, SpansAndTheirFaults) {
    const std::string ball = R"("casts": [{"members": [{"index": 1, "type": "bitmap"}]}])";
    auto movie = [&](const std::string& score) { return "{" + ball + ", \"score\": {" + score + "}}"; };
    struct Case {
        const char* what;
        std::string text;
        std::string answer;
    };
    const Case cases[] = {
        {"a span that ends before it begins", movie(R"("spans": [{"channel": 1, "frames": [5, 3]}])"),
         "movie.json: score.spans[0].frames: the span ends (frame 3) before it begins (frame 5)"},
        {"two spans of one channel on one frame",
         movie(R"("spans": [{"channel": 2, "frames": [1, 4]}, {"channel": 3, "frames": [1, 9]}, {"channel": 2, "frames": [4, 6]}])"),
         "movie.json: score.spans[2]: overlaps score.spans[0] in channel 2 (frames 1 to 4)"},
        {"a span past the score's bound", movie(R"("spans": [{"channel": 1, "frames": [1, 10001]}])"),
         "movie.json: score.spans[0].frames[1]: must be from 1 to 10000"},
        {"a span without its frames", movie(R"("spans": [{"channel": 1}])"),
         "movie.json: score.spans[0]: needs its \"frames\", [first, last]"},
        {"a span's member that is not there", movie(R"("spans": [{"channel": 1, "frames": [1, 2], "member": [1, 7]}])"),
         "movie.json: score.spans[0].member[1]: cast 1 has no member 7"},
        {"a frame script on a missing frame",
         movie(R"("spans": [{"channel": 1, "frames": [1, 10]}], "frameScripts": [{"frame": 12, "script": "stay"}])"),
         "movie.json: score.frameScripts[0].frame: no frame 12 (the score has frames 1 to 10)"},
        {"two frame scripts on one frame",
         movie(R"("frames": [{"script": {"script": "a"}}], "frameScripts": [{"frame": 1, "script": "b"}])"),
         "movie.json: score.frameScripts[0]: frame 1 has its script already"},
        {"a label on a missing frame", movie(R"("frames": [{}], "labels": {"loop": 2})"),
         "movie.json: score.labels.loop: no frame 2 (the score has frames 1 to 1)"},
        {"behaviours on a keyframe of a span",
         movie(R"("spans": [{"channel": 1, "frames": [1, 3]}], "frames": [{}, {"sprites": {"1": {"behaviors": []}}}])"),
         "movie.json: score.frames[1].sprites.1.behaviors: the sprite's behaviours come with its span, score.spans[0]"},
        {"the per-frame form's behaviours given twice in one span",
         movie(R"("frames": [{"sprites": {"1": {"ink": 1, "behaviors": [{"script": "a"}]}}}, {"sprites": {"1": {"ink": 1, "behaviors": [{"script": "a"}]}}}])"),
         "movie.json: score.frames[1].sprites.1.behaviors: the sprite in channel 1 from frame 1 has its behaviours already "
         "(score.frames[0].sprites.1.behaviors): one span, one list"},
        {"the per-frame form's behaviours in two spans of a channel",
         movie(R"("frames": [{"sprites": {"1": {"ink": 1, "behaviors": [{"script": "a"}]}}}, {}, {"sprites": {"1": {"ink": 1, "behaviors": [{"script": "b"}]}}}])"),
         "loaded"},
        {"a film loop's frame script",
         R"({"casts": [{"members": [{"index": 1, "type": "filmLoop", "score": {"frames": [{"script": {"script": "a"}}]}}]}]})",
         "movie.json: casts[0].members[0].score.frames[0].script: only the first movie's own score may have frame scripts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        refhost::World world;
        EXPECT_EQ(load(c.text, world), c.answer);
        world.finish();
    }
}

// A span holds its sprite in every frame from its first to its last; a keyframe's value
// holds from its frame to the span's end; a channel may hold spans one after another.
TEST(MovieLoader, SpansAndKeyframesFillTheirFrames) {
    refhost::World world;
    runner::LoadedMovie loaded;
    std::string error;
    const std::string text = R"({"casts": [{"members": [{"index": 1, "type": "bitmap"}]}], "score": {
        "spans": [{"channel": 1, "frames": [2, 5], "loc": [1, 1], "ink": 8},
                  {"channel": 1, "frames": [6, 7], "loc": [9, 9]}],
        "frames": [{}, {}, {"sprites": {"1": {"loc": [3, 3]}}}, {}, {}, {}, {}, {"label": "after"}]}})";
    ASSERT_TRUE(runner::loadMovie(text, "movie.json", "", world, &loaded, &error)) << error;
    refhost::Score& score = world.movie().score;
    EXPECT_EQ(score.frameCount(), 8);
    auto locH = [&](int32_t frame) {
        const refhost::ValueEntry* e = world.store().find(score.spriteValue(frame, 1, "loc"));
        return e != nullptr && e->type == refhost::ValueType::Point ? e->point.x : -1;
    };
    const int32_t wanted[] = {0, 1, 3, 3, 3, 9, 9, 0};  // outside the spans: the default loc
    for (int32_t f = 1; f <= 8; ++f) EXPECT_EQ(locH(f), wanted[f - 1]) << "frame " << f;
    EXPECT_EQ(score.frame(1).channels.count(1), 0u);
    EXPECT_EQ(score.frame(8).channels.count(1), 0u);
    ASSERT_EQ(loaded.spans.size(), 2u);
    EXPECT_EQ(loaded.spans[1].start, 6);
    EXPECT_EQ(loaded.spans[1].end, 7);
    world.finish();
}

}  // namespace
