// A host's whole round with the library: open it, enumerate its classes, create the
// registration object and register, create a script object, tear everything down and close
// the library. Time per cycle; memory the same after 10^4 cycles as after the first.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "bench/lean_host.h"
#include "bench/lean_module.h"
#include "host/identifiers.h"

namespace bench {
namespace {

// Resident memory of this process in KiB.
double residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Bytes of the process heap in use.
double heapInUse() { return static_cast<double>(mallinfo2().uordblks); }

int registryDictionary;

pellumor::Result oneCycle(LeanHost& host) {
    LeanModule module;
    pellumor::ClassInfoRecord* records = nullptr;
    if (pellumor::Result r = module.getClassInfo(&host.allocator, &records)) return r;
    host.allocator.free(records);  // the array is the host's
    pellumor::Result r = pellumor::kOk;
    {
        LeanObject registration(module, host, pellumor::ids::RegistrationClass, pellumor::ids::RegistrationInterface);
        if (!registration.ready()) return pellumor::ErrServiceMissing;
        r = static_cast<pellumor::RegistrationInterface*>(registration.iface())->Register(&host.cache, &registryDictionary);
    }
    {
        LeanObject script(module, host, pellumor::ids::ScriptClass, pellumor::ids::ScriptInterface);
        if (!script.ready()) return pellumor::ErrServiceMissing;
    }
    if (module.canUnloadNow() != pellumor::kOk) return pellumor::ErrStillInUse;
    return r;
}

void loadRegisterTearDown(benchmark::State& state) {
    LeanHost host;
    if (oneCycle(host) != pellumor::kOk) return state.SkipWithError("the first cycle failed");
    const double rssBefore = residentKiB();
    const double heapBefore = heapInUse();
    for (auto _ : state)
        if (oneCycle(host) != pellumor::kOk) return state.SkipWithError("a cycle failed");
    state.counters["heap_growth_bytes"] = heapInUse() - heapBefore;
    // 1 when each cycle really unloaded the library; 0 when something else in this process
    // holds it open (the reference host's benchmarks do: run this one alone for the figure).
    void* still = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    state.counters["unloaded_each_cycle"] = still == nullptr ? 1 : 0;
    if (still != nullptr) dlclose(still);
    state.counters["rss_growth_KiB"] = residentKiB() - rssBefore;
    state.counters["live_blocks"] = static_cast<double>(host.allocator.live);
}
// Growth that does not scale with the cycles is a one-off of the loader, not a leak.
BENCHMARK(loadRegisterTearDown)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(loadRegisterTearDown)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
