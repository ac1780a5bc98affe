/*
 * Fills a caller's table of function pointers from one library, stopping at the first name it
 * lacks.
 */
#include "refhost/core/system_library.h"

#include <cstring>

#include "refhost/core/shared_object.h"

namespace refhost {

bool openSystemLibrary(const char* fileName, SystemSymbol* symbols, size_t count, std::string* error) {
    void* library = openLibrary(fileName, error);
    if (library == nullptr) return false;
    for (size_t i = 0; i < count; ++i) {
        void* address = symbolOf(library, symbols[i].name);
        // The slot's pointer type is unknown here, so the address goes in as bytes; a missing name
        // leaves null.
        std::memcpy(symbols[i].slot, &address, sizeof address);
        if (address == nullptr) {
            *error = std::string(fileName) + " has no " + symbols[i].name;
            return false;
        }
    }
    return true;
}

}  // namespace refhost
