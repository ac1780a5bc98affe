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
Fn entry(void* library, const char* name, const std::string& path) {
    void* address = symbolOf(library, name);
    if (address == nullptr) fail(path + " does not export " + name);
    return reinterpret_cast<Fn>(address);
}

}  // namespace

Library& Library::load(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Library>> loaded;
    auto& slot = loaded[path];
    if (slot) return *slot;
    void* handle = openLibrary(path);
    if (handle == nullptr) fail("cannot open " + path);
    auto lib = std::make_unique<Library>();
    lib->path = path;
    lib->getClassInfo = entry<pellumor::GetClassInfoFn>(handle, "DllGetClassInfo", path);
    lib->getClassForm = entry<pellumor::GetClassFormFn>(handle, "DllGetClassForm", path);
    lib->getInterface = entry<pellumor::GetInterfaceFn>(handle, "DllGetInterface", path);
    lib->getClassObject = entry<pellumor::GetClassObjectFn>(handle, "DllGetClassObject", path);
    lib->canUnloadNow = entry<pellumor::CanUnloadNowFn>(handle, "DllCanUnloadNow", path);
    slot = std::move(lib);
    return *slot;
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
