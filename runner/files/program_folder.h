// The folder the running program was started from, so that what ships beside it is found
// wherever the folder was unpacked.
#pragma once

#include <string>

namespace runner {

// The running program's folder, in the system's own spelling (on Windows, the user's code
// page, as the narrow file functions take it); empty when the system does not say.
std::string programFolder();

}  // namespace runner
