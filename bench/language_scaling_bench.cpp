// The language's keyed and positional work at 10^3, 10^4 and 10^5 items (runner::runScriptText,
// parse included): property lists filled and read by key, every item (and a char of every
// item, and every line) of a text read in a loop, chunks joined onto a text, and a list's
// count, getAt, getLast and deleteAt. The time per item should stay flat: Google Benchmark fits each family's
// complexity (BigO), which should read N.
#include <benchmark/benchmark.h>

#include <string>

#include "runner/library/run_script.h"

namespace {

constexpr long kSteps = 100000000;

std::string withCount(std::string script, int64_t n) {
    const std::string mark = "{n}";
    for (size_t at = script.find(mark); at != std::string::npos; at = script.find(mark, at))
        script.replace(at, mark.size(), std::to_string(n));
    return script;
}

void runScaled(benchmark::State& state, const std::string& script) {
    const int64_t n = state.range(0);
    const std::string text = withCount(script, n);
    for (auto _ : state) {
        const runner::ScriptRun run = runner::runScriptText(text, kSteps);
        if (!run.error.empty() || run.output.size() != 1) {
            state.SkipWithError((run.error.empty() ? "no output" : run.error).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void propertyListByKey(benchmark::State& state) {
    runScaled(state,
              "on startMovie\n  p = [:]\n  repeat with i = 1 to {n}\n    addProp(p, symbol(\"k\" & i), i)\n  end repeat\n"
              "  s = 0\n  repeat with i = 1 to {n}\n    s = s + getProp(p, symbol(\"k\" & i)) + getaProp(p, #k1)\n"
              "    setaProp(p, #k2, i)\n  end repeat\n  put s + findPos(p, #k3)\nend");
}
BENCHMARK(propertyListByKey)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void everyItemOfAText(benchmark::State& state) {
    runScaled(state,
              "on startMovie\n  s = \"\"\n  repeat with i = 1 to {n}\n    put i & \",\" after s\n  end repeat\n"
              "  t = 0\n  repeat with i = 1 to the number of items in s\n    t = t + length(item i of s)\n"
              "  end repeat\n  put t\nend");
}
BENCHMARK(everyItemOfAText)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void aCharOfEveryItem(benchmark::State& state) {
    runScaled(state,
              "on startMovie\n  s = \"\"\n  repeat with i = 1 to {n}\n    put i & \",\" after s\n  end repeat\n"
              "  t = \"\"\n  n = the number of items in s\n  repeat with i = 1 to n\n"
              "    if char 1 of item i of s = \"1\" then put \"x\" after t\n  end repeat\n  put length(t)\nend");
}
BENCHMARK(aCharOfEveryItem)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void everyLineOfAText(benchmark::State& state) {
    runScaled(state,
              "on startMovie\n  s = \"\"\n  repeat with i = 1 to {n}\n    put \"line\" && i & RETURN after s\n  end repeat\n"
              "  t = 0\n  n = the number of lines in s\n  repeat with i = 1 to n\n    t = t + length(word 2 of line i of s)\n"
              "  end repeat\n  put t\nend");
}
BENCHMARK(everyLineOfAText)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void putIntoEveryItem(benchmark::State& state) {
    runScaled(state,
              "on startMovie\n  s = \"\"\n  repeat with i = 1 to {n}\n    put \"ab,\" after s\n  end repeat\n"
              "  repeat with i = 1 to {n}\n    put \"xy\" into item i of s\n    put \"z\" into char 1 of item i of s\n"
              "  end repeat\n  put length(s) && item {n} of s\nend");
}
BENCHMARK(putIntoEveryItem)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// s = s & item i of t, s = s & ("," & i): joins onto a text of what is read from others.
void joinChunksOntoAText(benchmark::State& state) {
    runScaled(state,
              "on startMovie\n  t = \"alpha,beta,gamma\"\n  s = \"\"\n  repeat with i = 1 to {n}\n"
              "    s = s & item (i mod 3) + 1 of t\n    s = s & (\",\" & i)\n  end repeat\n  put length(s) > 0\nend");
}
BENCHMARK(joinChunksOntoAText)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void listCountGetAtGetLastDeleteAt(benchmark::State& state) {
    runScaled(state,
              "on startMovie\n  l = []\n  repeat with i = 1 to {n}\n    add(l, i)\n  end repeat\n  s = 0\n"
              "  repeat with i = 1 to count(l)\n    s = s + getAt(l, i) + getLast(l)\n  end repeat\n"
              "  repeat while count(l) > 0\n    deleteAt(l, count(l))\n  end repeat\n  put s\nend");
}
BENCHMARK(listCountGetAtGetLastDeleteAt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
