// pellumor-run's work that once grew faster than its input, at sizes ten times apart: the
// time per item should stay flat. Each was quadratic: an ancestor chain built a link at a
// time (the self-holding check walked the chain at each link), joins of more than one text
// onto a growing one, and handlers typed into the message window (every handler bound again
// after each line).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "refhost/host.h"
#include "refhost/movie/movie.h"
#include "refhost/world.h"
#include "runner/cli/line_input.h"
#include "runner/cli/message_window.h"
#include "runner/language/interpreter.h"
#include "runner/language/parser.h"
#include "runner/library/run_script.h"
#include "runner/xtra/trace_output.h"

namespace {

void perItem(benchmark::State& state, int64_t items) {
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(items),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ancestorChain(benchmark::State& state) {
    const std::string n = std::to_string(state.range(0));
    for (auto _ : state) {
        runner::NoLibrary env;
        runner::Interpreter in(env, runner::Limits{});
        in.loadNamed("node", runner::parseScript("property ancestor\n"));
        in.load(runner::parseScript("c = new(script \"node\")\nrepeat with i = 1 to " + n +
                                    "\n  x = new(script \"node\")\n  x.ancestor = c\n  c = x\nend repeat\n"));
        in.runStart();
    }
    perItem(state, state.range(0));
}
BENCHMARK(ancestorChain)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// A property set to a list of n numbers, a hundred times: the self-holding check passes over
// numbers, so a set costs what the list's items cost to look at once, not more.
void propertySetOfALongList(benchmark::State& state) {
    const std::string n = std::to_string(state.range(0));
    runner::NoLibrary env;
    runner::Interpreter in(env, runner::Limits{});
    in.loadNamed("holder", runner::parseScript("property items\n"));
    in.load(runner::parseScript("h = new(script \"holder\")\nl = []\nrepeat with i = 1 to " + n + "\n  add l, i\nend repeat\n"));
    in.runStart();
    const runner::Script sets = runner::parseScript("repeat with i = 1 to 100\n  h.items = l\nend repeat\n");
    for (auto _ : state) in.runTopLevel(sets.topLevel);
    perItem(state, 100 * state.range(0));
}
BENCHMARK(propertySetOfALongList)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void joins(benchmark::State& state, const char* statement) {
    const std::string script = "s = \"\"\nx = \"abc\"\nrepeat with i = 1 to " + std::to_string(state.range(0)) + "\n  " +
                               statement + "\nend repeat\n";
    for (auto _ : state) {
        const runner::ScriptRun run = runner::runScriptText(script, 100000000);
        if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
    }
    perItem(state, state.range(0));
}
BENCHMARK_CAPTURE(joins, two_literals, "s = s & \"abc\" & \"def\"")
    ->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(joins, with_return, "s = s & x & RETURN")->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(joins, put_after, "put x after s")->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// n handlers typed into the message window, each on three lines, on the reference host
// with the built library.
void windowHandlers(benchmark::State& state) {
    std::string lines;
    for (int64_t i = 0; i < state.range(0); ++i)
        lines += "on h" + std::to_string(i) + "\n  return " + std::to_string(i) + "\nend\nx = x + 1\n";
    for (auto _ : state) {
        refhost::Host host(refhost::defaultLibraryPath());
        host.world().trace().keepEntries(false);
        runner::TraceOutput trace(host.world().trace(), nullptr);
        runner::XtraHost xtra(host, trace, {});
        std::string error;
        if (!xtra.start(&error)) return state.SkipWithError(error.c_str());
        runner::Interpreter in(xtra);
        xtra.attach(in);
        std::istringstream input("x = 0\n" + lines);
        const std::unique_ptr<runner::cli::LineInput> read = runner::cli::streamLines(input, false, in.limits().maxText);
        if (runner::runMessageWindow(in, xtra, *read, false) != 0) return state.SkipWithError("a line failed");
    }
    perItem(state, state.range(0));
}
BENCHMARK(windowHandlers)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// n casts added by name to one movie of the reference host: each name is looked up among
// those before it.
void addExternalCasts(benchmark::State& state) {
    for (auto _ : state) {
        refhost::World world;
        refhost::Movie& movie = world.movie();
        movie.setLent(true);
        for (int64_t i = 0; i < state.range(0); ++i) {
            const std::string name = "Cast " + std::to_string(i);
            int32_t index = 0;
            if (movie.addExternalCast(name.c_str(), "x.cst", &index) != pellumor::kOk)
                return state.SkipWithError("a cast was refused");
        }
    }
    perItem(state, state.range(0));
}
BENCHMARK(addExternalCasts)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
