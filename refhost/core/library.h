// The built module, opened by path and reached through its five exports alone.
#pragma once

#include <string>

#include "host/module_interfaces.h"

namespace refhost {

struct Library {
    std::string path;
    pellumor::GetClassInfoFn getClassInfo = nullptr;
    pellumor::GetClassFormFn getClassForm = nullptr;
    pellumor::GetInterfaceFn getInterface = nullptr;
    pellumor::GetClassObjectFn getClassObject = nullptr;
    pellumor::CanUnloadNowFn canUnloadNow = nullptr;

    // Opens the library once per process and path; aborts with a message when it cannot.
    static Library& load(const std::string& path);
    // The same, for a caller that reports the failure itself: null, and *error says why
    // (the library cannot be opened, or which export it lacks).
    static Library* tryLoad(const std::string& path, std::string* error);
};

// The library opened for one holder alone and closed when it ends, as a host that unloads the
// plug-in and may load it again later. Its entries are valid until then.
class OwnedLibrary {
public:
    // Aborts with a message when the library cannot be opened.
    explicit OwnedLibrary(const std::string& path);
    ~OwnedLibrary();
    OwnedLibrary(const OwnedLibrary&) = delete;
    OwnedLibrary& operator=(const OwnedLibrary&) = delete;

    Library& entries() { return entries_; }

private:
    void* handle_;
    Library entries_;
};

// Whether the library at path is loaded in this process at the moment.
bool libraryLoaded(const std::string& path);

// PELLUMOR_LIBRARY from the environment, else the library this build made.
std::string defaultLibraryPath();

}  // namespace refhost
