// What a run reads and checks before the library runs: the script parses, the movie
// description reads, the trace and the pictures can be written, the library loads. Every
// path of the command line is made absolute here, since the run changes into the movie's
// folder and what was relative to where it started must keep meaning the same.
#pragma once

#include <string>

#include "runner/cli/options.h"
#include "runner/files/output_rule.h"
#include "runner/language/syntax.h"
#include "runner/xtra/trace_json.h"

namespace runner::cli {

struct RunInputs {
    Script script;
    // The script's name in messages (kWhatYouTyped for the message window).
    std::string shownName;
    std::string movieText;
    std::string movieSource;
    // The folder the description's relative paths start from.
    std::string movieBase;
    std::string libraryPath;
    std::string libraryShown;
    TraceJsonFile traceJson;
    // The files read and written, so that no output is an input or another output.
    RunFiles files;
    // The output paths as the command line gave them, for messages.
    std::string traceJsonShown;
    std::string stageShown;
    std::string filmstripShown;
    std::string scoreShown;
};

// Fills inputs from o, whose paths it makes absolute. False once it has said on stderr what
// refused the run (its status is 1).
bool prepareInputs(Options& o, RunInputs& inputs);

}  // namespace runner::cli
