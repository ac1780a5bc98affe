// The library a run loads when the command line names none.
#pragma once

#include <string>

namespace runner::cli {

// PELLUMOR_LIBRARY from the environment; else the library beside the program (PELLUMOR.x32
// on Windows, libpellumor.so elsewhere), as a package unpacked anywhere holds it; else the
// library this build made.
std::string defaultLibrary();

}  // namespace runner::cli
