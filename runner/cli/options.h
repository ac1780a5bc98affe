// pellumor-run's command line: the options, read by one table, and --help.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runner::cli {

struct Options {
    std::string script;
    std::vector<std::string> scripts;
    std::string library;
    std::string movie;
    std::string movieDir;
    std::string traceJson;
    // --stage's picture, of the score's frame --at (0: the playhead's at the end).
    std::string stage;
    int64_t at = 0;
    // --stage DIR/ (a name that ends in a slash) with --play: a picture of each frame played.
    bool stageFrames = false;
    // --filmstrip's filmloop and picture.
    std::string filmloop;
    std::string filmstrip;
    std::string score;
    bool trace = false;
    bool keepGoing = false;
    bool desktop = false;
    bool play = false;
    int64_t frames = 0;
    int64_t maxFrames;
    int64_t maxSteps;
    int64_t maxMemory;
    // Bytes written to --trace-json's file and to --stage DIR/'s pictures (--max-output).
    int64_t maxOutput;
    // random()'s seed; none: the clock's.
    bool seeded = false;
    int64_t seed = 0;

    Options();
};

// Reads the command line into o. False once it has said what is wrong on stderr (the
// command line's status, 2); --version and --help print and end the program.
bool parseOptions(int argc, char** argv, Options& o);

}  // namespace runner::cli
