// Methods whose work grows with their input, on the lean host: the cost per index should
// stay flat (within 2x) from 10^2 to 10^6 indices.
#include <benchmark/benchmark.h>

#include "bench/lean_host.h"
#include "bench/lean_module.h"
#include "host/identifiers.h"

namespace bench {
namespace {

constexpr int32_t kGetCastSel = 41;
constexpr int32_t kUsedMemList = 36;

void perIndex(benchmark::State& state, int64_t indices) {
    // Seconds per index, shown with its prefix (13n: 13 ns).
    state.counters["per_index"] = benchmark::Counter(
        static_cast<double>(indices), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Runs selector on cast 1 (by index) and gives the host its result back each time.
void runOnCast(benchmark::State& state, LeanHost& host, int32_t selector) {
    LeanModule module;
    LeanObject object(module, host, pellumor::ids::ScriptClass, pellumor::ids::ScriptInterface);
    if (!object.ready()) return state.SkipWithError("no script object");
    object.prepare(selector, {LeanHost::integer(1)});
    for (auto _ : state) {
        if (object.invoke() != pellumor::kOk) return state.SkipWithError("the call failed");
        host.releaseList(object.result());
    }
}

// The selection [[1, n]] expands into n indices.
void getCastSel(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    LeanHost host;
    host.cast.selection = host.list({host.list({LeanHost::integer(1), LeanHost::integer(n)})});
    runOnCast(state, host, kGetCastSel);
    perIndex(state, n);
}
BENCHMARK(getCastSel)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMicrosecond);

// A cast of n members lists n indices.
void usedMemList(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    LeanHost host;
    host.cast.memberCount = n;
    runOnCast(state, host, kUsedMemList);
    perIndex(state, n);
}
BENCHMARK(usedMemList)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
