#include "refhost/core/system_library.h"

#if !defined(_WIN32)
#include <dlfcn.h>

#include <cstring>
#endif

namespace refhost {

#if defined(_WIN32)
bool openSystemLibrary(const char*, SystemSymbol*, size_t, std::string* error) {
    *error = "system libraries are linked at start on Windows";
    return false;
}
#else
bool openSystemLibrary(const char* fileName, SystemSymbol* symbols, size_t count, std::string* error) {
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        *error = why ? why : std::string(fileName) + " could not be opened";
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        void* address = dlsym(library, symbols[i].name);
        std::memcpy(symbols[i].slot, &address, sizeof address);
        if (address == nullptr) {
            *error = std::string(fileName) + " has no " + symbols[i].name;
            return false;
        }
    }
    return true;
}
#endif

}  // namespace refhost
