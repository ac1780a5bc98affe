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

    bool operator==(const ScriptRun& o) const { return output == o.output && error == o.error && steps == o.steps; }
    bool operator!=(const ScriptRun& o) const { return !(*this == o); }
};

// How handlers run: compiled (as pellumor-run runs them), or on the syntax tree alone.
enum class Engine { Compiled, Tree };

// Runs the top-level statements, then the startMovie handler when there is one; random() and
// the clock repeat their answers from one run to the next.
ScriptRun runScriptText(const std::string& text, long maxSteps = 100000, Engine engine = Engine::Compiled);

}  // namespace runner
