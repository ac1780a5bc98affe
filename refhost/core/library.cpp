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
void closeLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
void* symbolOf(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
#else
void* openLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void closeLibrary(void* library) { dlclose(library); }
void* symbolOf(void* library, const char* name) { return dlsym(library, name); }
#endif

template <class Fn>
Fn entry(void* library, const char* name, const std::string& path) {
    void* address = symbolOf(library, name);
    if (address == nullptr) fail(path + " does not export " + name);
    return reinterpret_cast<Fn>(address);
}

void* openOrFail(const std::string& path) {
    void* handle = openLibrary(path);
    if (handle == nullptr) fail("cannot open " + path);
    return handle;
}

Library entriesOf(void* handle, const std::string& path) {
    Library lib;
    lib.path = path;
    lib.getClassInfo = entry<pellumor::GetClassInfoFn>(handle, "DllGetClassInfo", path);
    lib.getClassForm = entry<pellumor::GetClassFormFn>(handle, "DllGetClassForm", path);
    lib.getInterface = entry<pellumor::GetInterfaceFn>(handle, "DllGetInterface", path);
    lib.getClassObject = entry<pellumor::GetClassObjectFn>(handle, "DllGetClassObject", path);
    lib.canUnloadNow = entry<pellumor::CanUnloadNowFn>(handle, "DllCanUnloadNow", path);
    return lib;
}

}  // namespace

Library& Library::load(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Library>> loaded;
    auto& slot = loaded[path];
    if (!slot) slot = std::make_unique<Library>(entriesOf(openOrFail(path), path));
    return *slot;
}

OwnedLibrary::OwnedLibrary(const std::string& path) : handle_(openOrFail(path)), entries_(entriesOf(handle_, path)) {}

OwnedLibrary::~OwnedLibrary() { closeLibrary(handle_); }

bool libraryLoaded(const std::string& path) {
#if defined(_WIN32)
    return GetModuleHandleA(path.c_str()) != nullptr;
#else
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
#endif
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
