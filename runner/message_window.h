// The message window: each line typed runs at once as statements; a handler or a block may
// go over several lines (the window reads on until it is complete); an error is shown and
// the window goes on. Reads a terminal or a pipe alike.
#pragma once

#include <istream>

#include "runner/language/interpreter.h"
#include "runner/xtra_host.h"

namespace runner {

// Runs until the input ends; 0, or 1 when the input ended inside an unfinished handler or block.
int runMessageWindow(Interpreter& in, XtraHost& host, std::istream& input, bool prompt);

}  // namespace runner
