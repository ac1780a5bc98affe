// Script calls against their floor: the host operations a call must make, made directly in
// the same order on the same lean host. Both paths run interleaved in one loop, in batches,
// so that noise hits both alike; the counters give the time per call of each, the module's
// own cost (the difference) and the ratio. Before timing, each pair's operations are
// recorded once on both paths and compared: a pair whose paths differ is an error, not a
// figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/lean_host.h"
#include "bench/lean_module.h"
#include "host/identifiers.h"

namespace bench {
namespace {

using pellumor::HostCast;
using pellumor::HostMember;
using pellumor::HostMovie;
using pellumor::HostScore;
using pellumor::HostStageWindow;

// What a floor path needs: the host's services as the module sees them (interfaces, so that
// each operation is the same indirect call the module makes), the call's arguments as the
// host passed them, and a place for the result.
struct Floor {
    pellumor::HostPlayer* player;
    pellumor::HostValues* values;
    const std::vector<ScriptValue>& args;
    ScriptValue result;
};

// Selector 0: the movie and its score are fetched and released, nothing is dispatched.
__attribute__((noinline)) void roundTripFloor(Floor& f) {
    HostMovie* movie = nullptr;
    f.player->getActiveMovie(&movie);
    HostScore* score = nullptr;
    movie->getScore(&score);
    movie->release();
    score->release();
}

__attribute__((noinline)) void castCountFloor(Floor& f) {
    HostMovie* movie = nullptr;
    f.player->getActiveMovie(&movie);
    HostScore* score = nullptr;
    movie->getScore(&score);
    int32_t count = 0;
    movie->getCastCount(&count);
    f.values->fromInteger(count, &f.result);
    movie->release();
    score->release();
}

// Member 1 of cast 1 by index, its property by name.
__attribute__((noinline)) void castMemPropFloor(Floor& f) {
    HostMovie* movie = nullptr;
    f.player->getActiveMovie(&movie);
    HostScore* score = nullptr;
    movie->getScore(&score);
    HostCast* cast = nullptr;
    movie->getCast(1, &cast);
    int32_t index = 0;
    f.values->toInteger(&f.args[0], &index);
    HostMember* member = nullptr;
    cast->getMember(index, &member);
    char name[32];
    f.values->toString(&f.args[1], name, 32);
    pellumor::Symbol property = 0;
    f.values->symbolFromString(name, &property);
    member->getProp(property, &f.result);
    member->release();
    cast->release();
    movie->release();
    score->release();
}

__attribute__((noinline)) void getStageRectFloor(Floor& f) {
    HostMovie* movie = nullptr;
    f.player->getActiveMovie(&movie);
    HostScore* score = nullptr;
    movie->getScore(&score);
    HostStageWindow* stage = nullptr;
    movie->getStageWindow(&stage);
    pellumor::WindowInfo info{};
    stage->getWindowInfo(&info);
    pellumor::platform::WindowRect window{};
    const pellumor::platform::DesktopBinding* desktop = pellumor::platform::pellumor_desktop_binding();
    desktop->windowRect(desktop->context, info.nativeWindow, &window);
    const pellumor::HostRect rect{window.top, window.left, window.bottom, window.right};
    f.values->fromRect(&rect, &f.result);
    stage->release();
    movie->release();
    score->release();
}

struct Pair {
    int32_t selector;
    std::vector<ScriptValue> (*args)(LeanHost&);
    void (*floor)(Floor&);
};

std::vector<ScriptValue> noArguments(LeanHost&) { return {}; }
std::vector<ScriptValue> memberAndProperty(LeanHost& h) { return {LeanHost::integer(1), h.string("name")}; }

// The lean host's desktop for the module and the floor alike, for one benchmark.
class DesktopInstalled {
public:
    explicit DesktopInstalled(const pellumor::platform::DesktopBinding& binding) {
        pellumor::platform::pellumor_desktop_install(&binding);
    }
    ~DesktopInstalled() { pellumor::platform::pellumor_desktop_install(nullptr); }
    DesktopInstalled(const DesktopInstalled&) = delete;
    DesktopInstalled& operator=(const DesktopInstalled&) = delete;
};

std::string joined(const std::vector<const char*>& ops) {
    std::string s;
    for (const char* op : ops) s += std::string(op) + " ";
    return s;
}

void againstFloor(benchmark::State& state, Pair pair) {
    LeanModule module;
    LeanHost host;
    DesktopInstalled desktop(host.desktop);
    LeanObject object(module, host, pellumor::ids::ScriptClass, pellumor::ids::ScriptInterface);
    if (!object.ready()) return state.SkipWithError("no script object");
    const std::vector<ScriptValue> args = pair.args(host);
    object.prepare(pair.selector, args);
    Floor floor{&host.player, &host.values, args, {}};

    // The same operations in the same order, or the ratio means nothing.
    host.counter.recordOrder = true;
    host.counter.order.clear();
    object.invoke();
    const std::vector<const char*> moduleOps = host.counter.order;
    host.counter.order.clear();
    pair.floor(floor);
    const std::vector<const char*> floorOps = host.counter.order;
    host.counter.recordOrder = false;
    if (joined(moduleOps) != joined(floorOps)) {
        std::fprintf(stderr, "module: %s\nfloor:  %s\n", joined(moduleOps).c_str(), joined(floorOps).c_str());
        return state.SkipWithError("the module and the floor make different operations");
    }

    constexpr int kBatch = 256;
    using Clock = std::chrono::steady_clock;
    Clock::duration moduleTime{}, floorTime{};
    int64_t calls = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(object.invoke());
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            pair.floor(floor);
            benchmark::DoNotOptimize(floor.result);
        }
        const auto t2 = Clock::now();
        moduleTime += t1 - t0;
        floorTime += t2 - t1;
        calls += kBatch;
    }
    const double moduleNs = std::chrono::duration<double, std::nano>(moduleTime).count() / static_cast<double>(calls);
    const double floorNs = std::chrono::duration<double, std::nano>(floorTime).count() / static_cast<double>(calls);
    state.counters["module_ns"] = moduleNs;
    state.counters["floor_ns"] = floorNs;
    state.counters["own_ns"] = moduleNs - floorNs;
    state.counters["ratio"] = moduleNs / floorNs;
    state.counters["host_ops"] = static_cast<double>(moduleOps.size());
}

BENCHMARK_CAPTURE(againstFloor, call_selector_0, Pair{0, noArguments, roundTripFloor});
BENCHMARK_CAPTURE(againstFloor, castCount, Pair{23, noArguments, castCountFloor});
BENCHMARK_CAPTURE(againstFloor, castMemProp, Pair{42, memberAndProperty, castMemPropFloor});
BENCHMARK_CAPTURE(againstFloor, getStageRect, Pair{6, noArguments, getStageRectFloor});

}  // namespace
}  // namespace bench
