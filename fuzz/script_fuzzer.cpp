// Drives pellumor-run's language with the input as a script's text: the lexer, the parser
// and the interpreter, with no library behind them. The run is bounded at 20000 steps (the
// language's own bounds on handler depth, nesting, texts and lists hold as well), so no input
// runs for long. A crash, a sanitizer finding or an exception is a finding, and so is any
// difference between handlers run compiled and run on the syntax tree: output, error, place
// or steps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runner/library/run_script.h"

namespace {

constexpr long kMaxSteps = 20000;
// Inputs up to a mebibyte (tools/fuzz.sh gives libFuzzer the same -max_len): wide enough for
// expressions nested or chained hundreds of thousands deep, the largest seed being 200 KB.
constexpr size_t kMaxInput = 1u << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const runner::ScriptRun run = runner::runScriptText(text, kMaxSteps);
    // A run stops at its bound; more steps than that is a fault of the bound itself.
    if (run.steps > kMaxSteps + 1) __builtin_trap();
    if (runner::runScriptText(text, kMaxSteps, runner::Engine::Tree) != run) __builtin_trap();
    return 0;
}
