// pellumor-run: runs movie scripts against the built library with no host application.
//   pellumor-run [SCRIPT] [options]     (--help lists them)
// Without SCRIPT it is a message window on standard input.
#include <cstdio>
#include <new>

#include "runner/cli/console_code_page.h"
#include "runner/cli/options.h"
#include "runner/cli/run.h"
#include "runner/cli/run_inputs.h"

namespace {

int run(int argc, char** argv) {
    const runner::cli::ConsoleInUserCodePage console;
    runner::cli::Options options;
    if (!runner::cli::parseOptions(argc, argv, options)) return 2;
    // Everything that can be checked before the library runs is.
    runner::cli::RunInputs inputs;
    if (!runner::cli::prepareInputs(options, inputs)) return 1;
    return runner::cli::runWithHost(options, inputs);
}

}  // namespace

int main(int argc, char** argv) {
    // What fails to allocate before or after the script runs ends the program the same way.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fputs("pellumor-run: out of memory\n", stderr);
        return 1;
    }
}
