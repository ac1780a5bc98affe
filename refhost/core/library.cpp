#include "refhost/core/library.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace refhost {
namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "refhost: %s\n", what.c_str());
    std::abort();
}

#if defined(_WIN32)
void* openLibrary(const std::string& path) { return reinterpret_cast<void*>(LoadLibraryA(path.c_str())); }
void* symbolOf(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
#else
void* openLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* symbolOf(void* library, const char* name) { return dlsym(library, name); }
#endif

template <class Fn>
bool entry(void* library, const char* name, Fn* out, std::string* missing) {
    *out = reinterpret_cast<Fn>(symbolOf(library, name));
    if (*out == nullptr && missing->empty()) *missing = name;
    return *out != nullptr;
}

}  // namespace

Library* Library::tryLoad(const std::string& path, std::string* error) {
    static std::map<std::string, std::unique_ptr<Library>> loaded;
    auto& slot = loaded[path];
    if (slot) return slot.get();
    void* handle = openLibrary(path);
    if (handle == nullptr) {
        *error = "cannot open " + path;
        return nullptr;
    }
    auto lib = std::make_unique<Library>();
    lib->path = path;
    std::string missing;
    entry(handle, "DllGetClassInfo", &lib->getClassInfo, &missing);
    entry(handle, "DllGetClassForm", &lib->getClassForm, &missing);
    entry(handle, "DllGetInterface", &lib->getInterface, &missing);
    entry(handle, "DllGetClassObject", &lib->getClassObject, &missing);
    entry(handle, "DllCanUnloadNow", &lib->canUnloadNow, &missing);
    if (!missing.empty()) {
        *error = path + " does not export " + missing;
        return nullptr;
    }
    slot = std::move(lib);
    return slot.get();
}

Library& Library::load(const std::string& path) {
    std::string error;
    Library* lib = tryLoad(path, &error);
    if (lib == nullptr) fail(error);
    return *lib;
}

std::string defaultLibraryPath() {
    if (const char* path = std::getenv("PELLUMOR_LIBRARY")) return path;
#ifdef PELLUMOR_LIBRARY_PATH
    return PELLUMOR_LIBRARY_PATH;
#else
    return "libpellumor.so";
#endif
}

}  // namespace refhost
