// The cost of one script call through the host's path, and of registration.
#include <benchmark/benchmark.h>

#include "refhost/host.h"

namespace {

// A call whose selector has no method: the movie and score round trip and dispatch alone.
void callRoundTrip(benchmark::State& state) {
    refhost::Host host;
    refhost::ScriptObject& object = host.newObject();
    for (auto _ : state) {
        const refhost::CallOutcome out = object.call(0);
        benchmark::DoNotOptimize(out.code);
        host.world().trace().clear();
    }
}
BENCHMARK(callRoundTrip);

void registration(benchmark::State& state) {
    for (auto _ : state) {
        refhost::Host host;
        benchmark::DoNotOptimize(host.registerModule());
    }
}
BENCHMARK(registration);

}  // namespace
