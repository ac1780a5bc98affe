// The message window: each line typed runs at once as statements; a handler or a block may
// go over several lines (the window reads on until it is complete); an error is shown and
// the window goes on. Reads a terminal or a pipe alike; "quit" or the input's end leaves it.
#pragma once

#include <istream>

#include "runner/language/interpreter.h"
#include "runner/session/xtra_host.h"

namespace runner {

// Runs until "quit" or the input's end. Each line (or block) runs with a full step budget.
// On a terminal it greets and prompts; from a pipe it prints only what the lines print.
// 0, or 1 when any line failed or the input ended inside an unfinished handler or block.
int runMessageWindow(Interpreter& in, XtraHost& host, std::istream& input, bool terminal);

}  // namespace runner
