// One library call from a script, as pellumor-run makes it: the interpreter's call, the
// runner's dispatch by the message table, the values across, the reference host's call and
// every host operation the method makes, with the host as pellumor-run sets it up (no trace
// kept, none printed). Each run makes range(0) castCount calls in a script loop; the same
// loop without the call is the baseline that "per_call_us" leaves out. "rss_growth_kb" is
// how much the process's resident memory grew over the run, "store_places" what the value
// store holds at its end: neither may grow with the number of calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#endif

#include "refhost/host.h"
#include "runner/language/interpreter.h"
#include "runner/language/parser.h"
#include "runner/session/xtra_host.h"

namespace {

long residentKb() {
#if defined(__linux__)
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#else
    return 0;
#endif
}

std::string loop(int64_t calls, const char* body) {
    return "on startMovie\n  obj = new(xtra \"Pellumor\")\n  repeat with i = 1 to " + std::to_string(calls) + "\n    " +
           body + "\n  end repeat\nend\n";
}

// Seconds the script's startMovie takes.
double runScript(const std::string& text, long* grewKb, size_t* places) {
    refhost::Host host;
    refhost::World& world = host.world();
    world.trace().keepEntries(false);
    runner::TraceOutput trace(world.trace(), nullptr);
    runner::XtraHost xtra(host, trace, {});
    std::string error;
    if (!xtra.start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 0;
    }
    runner::Limits limits;
    limits.maxSteps = INT64_MAX;
    runner::Interpreter in(xtra, limits);
    in.load(runner::parseScript(text));
    xtra.attach(in);
    const long before = residentKb();
    const auto start = std::chrono::steady_clock::now();
    in.runStart();
    const auto end = std::chrono::steady_clock::now();
    *grewKb = residentKb() - before;
    *places = world.store().places();
    return std::chrono::duration<double>(end - start).count();
}

void scriptCastCount(benchmark::State& state) {
    const int64_t calls = state.range(0);
    double withCalls = 0, without = 0;
    long grew = 0, ignoredGrowth = 0;
    size_t places = 0, ignoredPlaces = 0;
    for (auto _ : state) {
        withCalls = runScript(loop(calls, "c = castCount(obj)"), &grew, &places);
        without = runScript(loop(calls, "c = i"), &ignoredGrowth, &ignoredPlaces);
    }
    state.counters["per_call_us"] = (withCalls - without) / static_cast<double>(calls) * 1e6;
    state.counters["loop_round_us"] = without / static_cast<double>(calls) * 1e6;
    state.counters["rss_growth_kb"] = static_cast<double>(grew);
    state.counters["store_places"] = static_cast<double>(places);
}
BENCHMARK(scriptCastCount)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
