// A system library opened at its first use rather than when the program starts. Loading a
// library with a deep tree of its own (the HTTP client's TLS and authentication stack, the
// picture library's font and window stacks) costs every run milliseconds, and most runs never
// download or draw anything. Used off Windows, where the system's own libraries are linked.
#pragma once

#include <cstddef>
#include <string>

namespace refhost {

// One function of the library: its name, and the function pointer its address is copied into.
struct SystemSymbol {
    const char* name;
    void* slot;
};

// Opens the library by its file name (the linker's search, as a start-up link would) and
// fills every entry of symbols. The library stays open until the process ends, so the
// addresses do too. False, and *error says why, when it cannot be opened or lacks a symbol;
// the entries are then not to be used.
bool openSystemLibrary(const char* fileName, SystemSymbol* symbols, size_t count, std::string* error);

// A library's table as opened once for the process: whether it opened, and why not.
template <class Api>
struct OpenedSystemLibrary {
    Api api;
    bool opened = false;
    std::string error;
};

// The table of one call site, opened by open(table) (true where it opened) at the first call
// and kept for the process; every call after answers the same table. Each caller's lambda is
// its own type, so each caller has a table of its own.
template <class Api, class Open>
const OpenedSystemLibrary<Api>& openedOnce(Open open) {
    static const OpenedSystemLibrary<Api> library = [&open] {
        OpenedSystemLibrary<Api> opening;
        opening.opened = open(opening);
        return opening;
    }();
    return library;
}

// Where a function pointer of the library's table is filled in: its bytes take the address's.
template <class Fn>
void* symbolSlot(Fn*& pointer) {
    static_assert(sizeof(Fn*) == sizeof(void*), "a function's address is copied from an object's");
    return &pointer;
}

}  // namespace refhost

// A table of the library's functions by name, typed by the library's own header:
// PELLUMOR_SYSTEM_FUNCTIONS(X) lists X(function) for each, then
//   struct Api { PELLUMOR_SYSTEM_FUNCTIONS(PELLUMOR_DECLARE_SYSTEM_FUNCTION) };
//   openedOnce<Api>([](auto& library) {
//       return PELLUMOR_OPEN_SYSTEM_LIBRARY(library, PELLUMOR_SYSTEM_FUNCTIONS, "libsystem.so.1");
//   });
// The last, an expression, opens the file into library.api and answers whether it opened
// (library.error says why not); a table of two libraries opens each in turn.
#define PELLUMOR_DECLARE_SYSTEM_FUNCTION(function) decltype(&::function) function = nullptr;
#define PELLUMOR_SYSTEM_SYMBOL_OF(function) {#function, ::refhost::symbolSlot(api.function)},
#define PELLUMOR_OPEN_SYSTEM_LIBRARY(library, FUNCTIONS, fileName)                                                  \
    [&opening = (library)] {                                                                                        \
        auto& api = opening.api;                                                                                    \
        ::refhost::SystemSymbol symbols[] = {FUNCTIONS(PELLUMOR_SYSTEM_SYMBOL_OF)};                                 \
        return ::refhost::openSystemLibrary(fileName, symbols, sizeof symbols / sizeof symbols[0], &opening.error); \
    }()
