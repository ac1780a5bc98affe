/*
 * Gives each platform's loader calls one set of signatures, with the library handle passed around
 * as a plain void pointer.
 */
#include "refhost/core/shared_object.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace refhost {

#if defined(_WIN32)
void* openLibrary(const std::string& path, std::string* why) {
    void* library = reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
    if (library == nullptr && why) *why = "cannot open " + path + " (error " + std::to_string(GetLastError()) + ")";
    return library;
}
void closeLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
void* symbolOf(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
#else
void* openLibrary(const std::string& path, std::string* why) {
    // RTLD_NOW resolves the library's undefined functions here, so one that cannot be found fails
    // the open instead of a later call. RTLD_LOCAL keeps its symbols from resolving those of
    // libraries opened later.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr && why) {
        // Reading dlerror also clears it, so its answer is held and tested once.
        const char* said = dlerror();
        *why = said ? said : "cannot open " + path;
    }
    return library;
}
void closeLibrary(void* library) { dlclose(library); }
void* symbolOf(void* library, const char* name) { return dlsym(library, name); }
#endif

}  // namespace refhost
