// The message window: each line typed runs at once as statements; a handler or a block may
// go over several lines (the window reads on until it is complete); an error is shown and
// the window goes on. Reads a terminal or a pipe alike; "quit" or the input's end leaves it.
#pragma once

#include "runner/cli/line_input.h"
#include "runner/language/interpreter.h"
#include "runner/session/xtra_host.h"

namespace runner {

// Runs until "quit" or the input's end. Each line (or block) runs with a full step budget.
// On a terminal it greets and prompts, and Ctrl-C (cli/ctrl_c.h) stops the line that runs
// or drops the one typed, keeping the handlers and globals; Ctrl-C again at an empty prompt
// leaves. From a pipe it prints only what the lines print. Errors name the lines as counted
// from the window's first ("line 3, column 5 of what you typed").
// 0, or 1 when any line failed or the input ended inside an unfinished handler or block.
int runMessageWindow(Interpreter& in, XtraHost& host, cli::LineInput& input, bool terminal);

}  // namespace runner
