// The call fuzzer's inputs made from a seed instead of by libFuzzer: a program of its own that
// any build makes (the Windows one too, run on PELLUMOR.x32 under Wine), each input the same
// on every run and every system. Input i of seed s is the bytes of a splitmix64 stream of
// (s, i); a finding of the reference host's checks, or a crash, prints the line that runs
// that input alone, then ends the program as the finding does.
//   pellumor_call_driver [--seed S] [--from I] [--inputs N] [--bytes B]
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
uint64_t fuzzCallsMade();

namespace {

uint64_t seed = 1;
uint64_t current = 0;
volatile std::sig_atomic_t running = 0;

uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Its length from the stream too, so that short inputs and long ones both come.
std::vector<uint8_t> inputOf(uint64_t index, size_t most) {
    uint64_t state = seed * 0x100000001B3ull ^ index;
    const size_t length = 1 + static_cast<size_t>(splitmix(state) % most);
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; i += 8) {
        const uint64_t word = splitmix(state);
        for (size_t k = 0; k < 8 && i + k < length; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    return bytes;
}

void sayReplay(int) {
    if (!running) return;
    running = 0;
    std::fprintf(stderr, "replay: pellumor_call_driver --seed %llu --from %llu --inputs 1\n",
                 static_cast<unsigned long long>(seed), static_cast<unsigned long long>(current));
    std::fflush(stderr);
}

void onSignal(int signal) {
    sayReplay(signal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool number(const char* text, uint64_t* into) {
    char* end = nullptr;
    *into = std::strtoull(text, &end, 10);
    return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t from = 0, inputs = 1000, bytes = 256;
    for (int i = 1; i + 1 < argc; i += 2) {
        uint64_t* into = std::strcmp(argv[i], "--seed") == 0     ? &seed
                         : std::strcmp(argv[i], "--from") == 0   ? &from
                         : std::strcmp(argv[i], "--inputs") == 0 ? &inputs
                         : std::strcmp(argv[i], "--bytes") == 0  ? &bytes
                                                                 : nullptr;
        if (into == nullptr || !number(argv[i + 1], into) || (into == &bytes && bytes == 0)) {
            std::fprintf(stderr, "usage: pellumor_call_driver [--seed S] [--from I] [--inputs N] [--bytes B]\n");
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: pellumor_call_driver [--seed S] [--from I] [--inputs N] [--bytes B]\n");
        return 2;
    }
    LLVMFuzzerInitialize(&argc, &argv);
    for (int s : {SIGABRT, SIGSEGV, SIGFPE, SIGILL}) std::signal(s, onSignal);
    for (current = from; current < from + inputs; ++current) {
        const std::vector<uint8_t> input = inputOf(current, static_cast<size_t>(bytes));
        running = 1;
        LLVMFuzzerTestOneInput(input.data(), input.size());
        running = 0;
    }
    std::printf("%llu inputs of seed %llu from %llu: no finding (%llu calls)\n", static_cast<unsigned long long>(inputs),
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(from),
                static_cast<unsigned long long>(fuzzCallsMade()));
    return 0;
}
