/*
 * Opens the module's library and resolves its entry points into a Library. Callers of tryLoad and
 * load share one cached copy per path, which stays open, while an OwnedLibrary opens its own and
 * closes it when destroyed. Both ways go through entriesOf, so a library that lacks an export is
 * turned down. Only tryLoad hands the error back; the others print it and abort.
 */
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

#include "refhost/core/shared_object.h"

namespace refhost {
namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "refhost: %s\n", what.c_str());
    std::abort();
}

template <class Fn>
bool entry(void* library, const char* name, Fn* out, std::string* missing) {
    *out = reinterpret_cast<Fn>(symbolOf(library, name));
    // Only the first missing name is kept for the error text; the lookups after it still run.
    if (*out == nullptr && missing->empty()) *missing = name;
    return *out != nullptr;
}

// The five entries of an open library; false, and *error says which export it lacks.
bool entriesOf(void* handle, const std::string& path, Library* lib, std::string* error) {
    lib->path = path;
    std::string missing;
    entry(handle, "DllGetClassInfo", &lib->getClassInfo, &missing);
    entry(handle, "DllGetClassForm", &lib->getClassForm, &missing);
    entry(handle, "DllGetInterface", &lib->getInterface, &missing);
    entry(handle, "DllGetClassObject", &lib->getClassObject, &missing);
    entry(handle, "DllCanUnloadNow", &lib->canUnloadNow, &missing);
    if (missing.empty()) return true;
    *error = path + " does not export " + missing;
    return false;
}

void* openOrFail(const std::string& path) {
    void* handle = openLibrary(path);
    if (handle == nullptr) fail("cannot open " + path);
    return handle;
}

}  // namespace

Library* Library::tryLoad(const std::string& path, std::string* error) {
    static std::map<std::string, std::unique_ptr<Library>> loaded;
    // The key is the path as spelled. A failed load leaves its slot null, so the next call for
    // that path tries again.
    auto& slot = loaded[path];
    if (slot) return slot.get();
    void* handle = openLibrary(path);
    if (handle == nullptr) {
        *error = "cannot open " + path;
        return nullptr;
    }
    auto lib = std::make_unique<Library>();
    if (!entriesOf(handle, path, lib.get(), error)) return nullptr;
    slot = std::move(lib);
    return slot.get();
}

Library& Library::load(const std::string& path) {
    std::string error;
    Library* lib = tryLoad(path, &error);
    if (lib == nullptr) fail(error);
    return *lib;
}

// Nothing is cached here: the entries may be called only while this object lives.
OwnedLibrary::OwnedLibrary(const std::string& path) : handle_(openOrFail(path)) {
    std::string error;
    if (!entriesOf(handle_, path, &entries_, &error)) fail(error);
}

OwnedLibrary::~OwnedLibrary() { closeLibrary(handle_); }

bool libraryLoaded(const std::string& path) {
#if defined(_WIN32)
    return GetModuleHandleA(path.c_str()) != nullptr;
#else
    // RTLD_NOLOAD loads nothing, but a handle it finds counts as one more open. Without the
    // dlclose, asking would itself keep the library loaded.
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
