// Builds a world's movies from a movie description in JSON (docs/movie.md): the casts with
// their members, the score's frames with labels and sprites, the movie's folder, and further
// movies that "go movie" can reach. The default movie is such a description, built in.
#pragma once

#include <string>
#include <vector>

#include "refhost/world.h"
#include "runner/language/value.h"

namespace runner {

struct LoadedMovie {
    // Every movie made, the world's first one first, with the channels that hold a sprite
    // in any frame (their sprite script is the movie's script).
    struct Channels {
        refhost::Movie* movie;
        std::vector<int32_t> channels;
    };
    std::vector<Channels> movies;
    // The first movie's script members, in cast order: their text (read from their file
    // when they name one), scriptType (movie, parent, score; member: the script a member of
    // another type carries, at cast and member) and where a message names them (the file's
    // name, or the member's place in the description).
    struct ScriptMember {
        std::string name;
        std::string type;
        std::string text;
        std::string shownAs;
        int32_t cast = 0;
        int32_t member = 0;
    };
    std::vector<ScriptMember> scripts;
    // The behaviours of the first movie's sprite spans, by channel and the span's first frame,
    // each a script's name with the property values it starts with; channel 0: the script of
    // that frame.
    struct Behaviour {
        int32_t channel;
        int32_t frame;
        std::string script;
        PropList properties;
        std::string where;
    };
    std::vector<Behaviour> behaviours;
    // The first movie's described spans (the description's "spans"): a channel's sprite from
    // its first frame to its last.
    struct Span {
        int32_t channel;
        int32_t start;
        int32_t end;
    };
    std::vector<Span> spans;
};

// Reads text (named source in messages; folders in it are relative to baseDir, and are made
// absolute) into world.
// On a fault fills *error with one message, "source:line:col: ..." for bad JSON or
// "source: casts[1].members[0].type: ..." for a bad field, and changes nothing that a script
// could see (the world is then not used).
bool loadMovie(const std::string& text, const std::string& source, const std::string& baseDir, refhost::World& world,
               LoadedMovie* loaded, std::string* error);

// The default movie's description, built into the runner.
const std::string& defaultMovieText();

}  // namespace runner
