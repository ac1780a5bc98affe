// The bounds of a run, so that no script runs forever, exhausts the stack or takes the
// machine's memory; pellumor-run's options set them.
#pragma once

#include <cstddef>
#include <csignal>
#include <cstdint>

namespace runner {

struct Limits {
    // Statements and loop rounds a run may take (--max-steps): a billion, tens of seconds.
    int64_t maxSteps = 1000000000;
    // Handlers active at once.
    int maxHandlerDepth = 100;
    // Expressions and statements being evaluated inside each other, handlers included.
    int maxNesting = 1200;
    // Characters of one text, items of one list.
    size_t maxText = 16u << 20;
    size_t maxItems = 1u << 20;
    // Bytes the run may take beyond what it had when it began (--max-memory), as
    // memoryInUse counts them; no bound without memoryInUse.
    int64_t maxMemory = int64_t{1} << 30;
    int64_t (*memoryInUse)() = nullptr;
    // The size of the last large block refused for passing the memory bound since it was
    // last asked (pellumor-run's allocator refuses them), or 0; null where none is refused.
    int64_t (*takeRefusedBlock)() = nullptr;
    // The same for a block the system did not give (the machine's memory is out).
    int64_t (*takeFailedBlock)() = nullptr;
    // A library call that returns a non-zero code is reported and the next statement runs.
    bool keepGoing = false;
    // Handlers run in their compiled form; off, on the syntax tree alone (what the compiled
    // form is checked against: both give one answer).
    bool compiledHandlers = true;
    // Set (by a signal handler) to stop the run where it is: Ctrl-C in the message window.
    // Looked at every so many steps; none: nothing stops it.
    const volatile std::sig_atomic_t* interrupted = nullptr;
};

}  // namespace runner
