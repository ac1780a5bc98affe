// The built library as the lean host loads it: opened by path, reached through its five
// exports, and closed again. Instances are made as a host makes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/lean_host.h"
#include "host/module_interfaces.h"

namespace bench {

// PELLUMOR_LIBRARY, else the library this build made.
std::string libraryPath();

class LeanModule {
public:
    // Opens the library (PELLUMOR_LIBRARY, else the one this build made); aborts when it cannot.
    LeanModule();
    ~LeanModule();
    LeanModule(const LeanModule&) = delete;
    LeanModule& operator=(const LeanModule&) = delete;

    pellumor::GetClassInfoFn getClassInfo = nullptr;
    pellumor::GetClassFormFn getClassForm = nullptr;
    pellumor::GetInterfaceFn getInterface = nullptr;
    pellumor::GetClassObjectFn getClassObject = nullptr;
    pellumor::CanUnloadNowFn canUnloadNow = nullptr;

private:
    void* handle_ = nullptr;
};

// One instance of a class of the module, with its interface object.
class LeanObject {
public:
    LeanObject(LeanModule& module, LeanHost& host, const pellumor::Guid& classId, const pellumor::Guid& interfaceId);
    ~LeanObject();
    LeanObject(const LeanObject&) = delete;
    LeanObject& operator=(const LeanObject&) = delete;

    bool ready() const { return iface_ != nullptr; }
    void* iface() const { return iface_; }
    // Sets up the call record of a script call (the object as argument 0, args after it),
    // so that the host's own part stays out of what invoke() measures.
    void prepare(int32_t selector, const std::vector<ScriptValue>& args);
    // Calls the prepared selector; the result value is the host's afterwards.
    pellumor::Result invoke() {
        info_.result = ScriptValue{{kVoid, 0}};
        return static_cast<pellumor::ScriptInterface*>(iface_)->Call(&info_);
    }
    const ScriptValue& result() const { return info_.result; }

private:
    LeanModule& module_;
    pellumor::DestroyHook destroy_ = nullptr;
    std::vector<void*> storage_;
    void* iface_ = nullptr;
    std::vector<ScriptValue> args_;
    pellumor::CallInfo info_{};
};

}  // namespace bench
