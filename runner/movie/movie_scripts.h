// The scripts beyond the one pellumor-run runs: the movie's script members (movie scripts
// join the running script's handlers; parent and behaviour scripts are scripts of their own,
// reached by name; a member's own script is one too) and the --script files.
#pragma once

#include <string>
#include <vector>

#include "runner/language/interpreter.h"
#include "runner/movie/movie_loader.h"

namespace runner {

struct ExtraScript {
    std::string name;
    std::string type;  // movie, parent, score, member
    Script script;
    std::string shownAs;
};

// Parses the movie's script members and the --script files (each a parent script named by
// its file's name without the extension). False with *error ("bird.ls:3:5: ...") when one
// does not parse, or when a behaviour names no such script.
bool parseExtraScripts(const LoadedMovie& movie, const std::string& movieSource,
                       const std::vector<std::string>& scriptFiles, std::vector<ExtraScript>& into, std::string* error);
// Loads them into the interpreter; throws ScriptError for a name used twice.
void loadExtraScripts(Interpreter& in, std::vector<ExtraScript>& scripts);

}  // namespace runner
