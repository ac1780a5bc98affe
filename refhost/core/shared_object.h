// A shared library of the system's loader, opened by path or file name and its functions read
// by name: what the module's loader (library.cpp) and the libraries opened at their first use
// (system_library.cpp) share, one place for each platform's calls.
#pragma once

#include <string>

namespace refhost {

// The library's handle, or null; *why, when given, then says what the loader said. A handle
// stays valid until closeLibrary, or the process's end.
void* openLibrary(const std::string& path, std::string* why = nullptr);
void closeLibrary(void* library);
// The address of the library's function name, or null.
void* symbolOf(void* library, const char* name);

}  // namespace refhost
