// The language on its own, for tests and the fuzz target: parse a script's text and run it
// with no library behind it, within a step bound. Never throws; nothing outlives the call.
#pragma once

#include <string>
#include <vector>

namespace runner {

struct ScriptRun {
    // What put printed, one entry a line ("-- 5").
    std::vector<std::string> output;
    // "line:col: message" of the error that ended the run; empty when it ran to its end.
    std::string error;
    long steps = 0;
};

// Runs the top-level statements, then the startMovie handler when there is one.
ScriptRun runScriptText(const std::string& text, long maxSteps = 100000);

}  // namespace runner
