// A run of pellumor-run once its inputs are checked: the reference host around the library,
// the movie loaded, the script (or the message window) run in the movie's folder, the
// pictures drawn, the host finished.
#pragma once

#include "runner/cli/options.h"
#include "runner/cli/run_inputs.h"

namespace runner::cli {

// The run's exit status: 0, or 1 when the script, a file or the reference host failed.
int runWithHost(const Options& o, RunInputs& inputs);

}  // namespace runner::cli
