// The media methods on the lean host: a 64 MiB member saved to a file and read back, against
// the same bytes written and read with plain stdio in the same loop; and makeLoop's cost per
// frame from 10 to 10^5 frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "bench/lean_host.h"
#include "bench/lean_module.h"
#include "host/identifiers.h"

namespace bench {
namespace {

constexpr int32_t kMakeLoop = 28;
constexpr int32_t kSaveMedia = 45;
constexpr int32_t kReadMedia = 46;
constexpr uint32_t kMediaBytes = 64u << 20;

// What a host and plain stdio need at the least: the bytes out to the file; and the file back
// into a fresh block that replaces the member's.
void stdioWrite(LeanMember& member, const std::string& path) {
    const std::vector<uint8_t>& out = member.composite->bytes;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(out.data(), 1, out.size(), file);
    std::fclose(file);
}

void stdioRead(LeanMember& member, const std::string& path) {
    const std::vector<uint8_t>& out = member.composite->bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    auto* in = new LeanBlock;
    in->bytes.resize(out.size());
    const size_t got = std::fread(in->bytes.data(), 1, in->bytes.size(), file);
    std::fclose(file);
    benchmark::DoNotOptimize(got);
    delete member.composite;
    member.composite = in;
}

void saveThenReadMedia(benchmark::State& state) {
    LeanModule module;
    LeanHost host;
    host.member.composite = new LeanBlock;
    host.member.composite->bytes.assign(kMediaBytes, 0x5A);
    const std::string path = (std::filesystem::temp_directory_path() / "pellumor-bench-media.bin").string();
    LeanObject saver(module, host, pellumor::ids::ScriptClass, pellumor::ids::ScriptInterface);
    LeanObject reader(module, host, pellumor::ids::ScriptClass, pellumor::ids::ScriptInterface);
    if (!saver.ready() || !reader.ready()) return state.SkipWithError("no script object");
    // Member 1 of cast 1 out to the file, and the file back into member 1.
    saver.prepare(kSaveMedia, {LeanHost::integer(1), host.string(path)});
    reader.prepare(kReadMedia, {LeanHost::integer(1), host.string(path)});

    using Clock = std::chrono::steady_clock;
    Clock::duration saveTime{}, readTime{}, writeTime{}, stdioReadTime{};
    int64_t rounds = 0;
    // Which of the two goes first alternates, so that the page cache and the disk's write-back
    // favour neither.
    const auto timed = [](auto&& work) {
        const auto t0 = Clock::now();
        const bool ok = work();
        return std::make_pair(ok, Clock::now() - t0);
    };
    for (auto _ : state) {
        const bool moduleFirst = rounds % 2 == 0;
        const auto save = [&] { return saver.invoke() == pellumor::kOk; };
        const auto write = [&] { return stdioWrite(host.member, path), true; };
        const auto read = [&] { return reader.invoke() == pellumor::kOk; };
        const auto fread = [&] { return stdioRead(host.member, path), true; };
        std::pair<bool, Clock::duration> s1, s2, r1, r2;
        if (moduleFirst) {
            s1 = timed(save);
            s2 = timed(write);
            r1 = timed(read);
            r2 = timed(fread);
        } else {
            s2 = timed(write);
            s1 = timed(save);
            r2 = timed(fread);
            r1 = timed(read);
        }
        if (!s1.first || !r1.first) return state.SkipWithError("saveMedia or readMedia failed");
        saveTime += s1.second;
        writeTime += s2.second;
        readTime += r1.second;
        stdioReadTime += r2.second;
        ++rounds;
    }
    const Clock::duration moduleTime = saveTime + readTime;
    const Clock::duration stdioTime = writeTime + stdioReadTime;
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(rounds);
    };
    state.counters["saveMedia_ms"] = ms(saveTime);
    state.counters["fwrite_ms"] = ms(writeTime);
    state.counters["readMedia_ms"] = ms(readTime);
    state.counters["fread_ms"] = ms(stdioReadTime);
    std::filesystem::remove(path);
    if (host.member.composite->bytes.size() != kMediaBytes) return state.SkipWithError("the bytes did not come back");
    const double moduleMs = std::chrono::duration<double, std::milli>(moduleTime).count() / static_cast<double>(rounds);
    const double stdioMs = std::chrono::duration<double, std::milli>(stdioTime).count() / static_cast<double>(rounds);
    state.counters["module_ms"] = moduleMs;
    state.counters["stdio_ms"] = stdioMs;
    state.counters["ratio"] = moduleMs / stdioMs;
    state.counters["handles_live"] = static_cast<double>(host.handles.live);
}
BENCHMARK(saveThenReadMedia)->Unit(benchmark::kMillisecond)->Iterations(16);

// A filmloop of n frames: one channel, four properties a frame.
void makeLoop(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    LeanModule module;
    LeanHost host;
    host.cast.memberCount = 11;
    LeanObject object(module, host, pellumor::ids::ScriptClass, pellumor::ids::ScriptInterface);
    if (!object.ready()) return state.SkipWithError("no script object");
    object.prepare(kMakeLoop, {LeanHost::integer(11), LeanHost::integer(1), LeanHost::integer(1), LeanHost::integer(n)});
    for (auto _ : state)
        if (object.invoke() != pellumor::kOk) return state.SkipWithError("makeLoop failed");
    if (host.loopScore.frames != static_cast<int64_t>(n) * state.iterations())
        return state.SkipWithError("not every frame was written");
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(makeLoop)->RangeMultiplier(10)->Range(10, 100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
