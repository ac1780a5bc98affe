// pellumor-run's language alone (runner::runScriptText, no library): a loop of integer
// additions, texts joined in a loop, a list filled then read by position, recursive handler
// calls. Each iteration parses and runs the whole script, as pellumor-run would.
#include <benchmark/benchmark.h>

#include <string>

#include "runner/library/run_script.h"

namespace {

constexpr long kSteps = 100000000;

void runScript(benchmark::State& state, const std::string& script, const std::string& expected) {
    for (auto _ : state) {
        const runner::ScriptRun run = runner::runScriptText(script, kSteps);
        if (!run.error.empty() || run.output.size() != 1 || run.output[0] != expected) {
            state.SkipWithError((run.error.empty() ? run.output.empty() ? "no output" : run.output[0] : run.error).c_str());
            return;
        }
    }
}

void loopAdditions(benchmark::State& state) {
    runScript(state, "on startMovie\n  s = 0\n  repeat with i = 1 to 1000000\n    s = s + 1\n  end repeat\n  put s\nend",
              "-- 1000000");
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(loopAdditions)->Unit(benchmark::kMillisecond);

void textJoins(benchmark::State& state) {
    runScript(state,
              "on startMovie\n  s = \"\"\n  repeat with i = 1 to 100000\n    s = s & \"x\"\n  end repeat\n  put length(s)\nend",
              "-- 100000");
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(textJoins)->Unit(benchmark::kMillisecond);

void listAddThenGetAt(benchmark::State& state) {
    runScript(state,
              "on startMovie\n  l = []\n  repeat with i = 1 to 100000\n    add(l, i)\n  end repeat\n  s = 0\n"
              "  repeat with i = 1 to 100000\n    s = s + getAt(l, i)\n  end repeat\n  put s\nend",
              "-- 705082704");  // 5000050000 in 32 bits
    state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(listAddThenGetAt)->Unit(benchmark::kMillisecond);

void recursiveCalls(benchmark::State& state) {
    runScript(state,
              "on fib n\n  if n < 2 then return n\n  return fib(n - 1) + fib(n - 2)\nend\non startMovie\n  put fib(25)\nend",
              "-- 75025");
    state.SetItemsProcessed(state.iterations() * 242785);  // calls of fib(25)
}
BENCHMARK(recursiveCalls)->Unit(benchmark::kMillisecond);

}  // namespace
