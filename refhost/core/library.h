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

// PELLUMOR_LIBRARY from the environment, else the library this build made.
std::string defaultLibraryPath();

}  // namespace refhost
