// Reading the runner's input files and checking its output paths, each failure with its
// reason in the same words on every system ("is a folder", "permission denied").
#pragma once

#include <string>

namespace runner {

// The whole file into *text; false and *reason when it cannot be read.
bool readWholeFile(const std::string& path, std::string* text, std::string* reason);
// Whether a file written as path (through path + ".partial", as the trace is) can be made:
// the probe is removed again. False and *reason when not.
bool canWriteFile(const std::string& path, std::string* reason);

}  // namespace runner
