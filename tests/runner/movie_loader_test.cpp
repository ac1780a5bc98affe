// Movie descriptions: names are checked against each other without regard to case, and a
// description holds at most 10000 movies and 100000 casts (docs/movie.md); past a bound it
// is refused before anything is made; so is a key given twice, a channel written two ways and
// a text past the language's bound.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
