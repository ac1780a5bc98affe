// What the description's readers share (movie_loader.cpp reads the movies and casts,
// score_loader.cpp the scores): a fault with its place, the checks of a value's kind and
// range, and what the first movie's reading gathers for the runner.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "refhost/world.h"
#include "runner/movie/movie_loader.h"

namespace runner::loading {

using nlohmann::json;

struct Fault {
    std::string where;
    std::string message;
};

[[noreturn]] inline void fault(const std::string& where, const std::string& message) { throw Fault{where, message}; }

// Only the keys a part may have: a misspelt key is a fault, not a silent default.
void onlyKeys(const json& object, const std::string& where, std::initializer_list<const char*> keys);
int32_t integerAt(const json& v, const std::string& where, int64_t low, int64_t high);
std::string textAt(const json& v, const std::string& where, bool mayBeEmpty = true);

// A sprite's member, checked once every cast of its movie is there: a film loop's sprites may
// name members of casts that come after it.
struct MemberUse {
    std::string where;
    int32_t cast;
    int32_t member;
};

// What a movie's reading gathers for the runner beyond the world: the first movie's scripts,
// behaviours and spans (null for the other movies and film loops, which have none).
struct Gathered {
    LoadedMovie* loaded;
    std::string baseDir;
};

// A score (the movie's or a film loop's) into target; channels: those that hold a sprite.
void loadScore(const json& score, const std::string& where, refhost::World& world, refhost::Score& target,
               std::vector<MemberUse>& uses, std::set<int32_t>& channels, Gathered* gathered);

}  // namespace runner::loading
