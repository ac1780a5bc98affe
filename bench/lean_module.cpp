/*
 * Opens the built library through the dynamic loader, looks up its exports by name, and builds
 * class instances in storage owned by the caller's side. A LeanObject is made through a
 * LeanModule's function pointers, and its destroy hook points into the library, so it must be gone
 * before the module closes. Callers check ready(), then prepare() the record that invoke() passes.
 */
#include "bench/lean_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {
namespace {

template <class Fn>
Fn entry(void* handle, const char* name) {
    void* address = dlsym(handle, name);
    if (address == nullptr) {
        std::fprintf(stderr, "bench: the library exports no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Fn>(address);
}

}  // namespace

std::string libraryPath() {
    if (const char* path = std::getenv("PELLUMOR_LIBRARY")) return path;
    return PELLUMOR_LIBRARY_PATH;
}

LeanModule::LeanModule() {
    const std::string path = libraryPath();
    // RTLD_NOW makes an unresolved function symbol fail here instead of in the middle of a
    // measured call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        std::fprintf(stderr, "bench: cannot open %s: %s\n", path.c_str(), dlerror());
        std::abort();
    }
    getClassInfo = entry<pellumor::GetClassInfoFn>(handle_, "DllGetClassInfo");
    getClassForm = entry<pellumor::GetClassFormFn>(handle_, "DllGetClassForm");
    getInterface = entry<pellumor::GetInterfaceFn>(handle_, "DllGetInterface");
    getClassObject = entry<pellumor::GetClassObjectFn>(handle_, "DllGetClassObject");
    canUnloadNow = entry<pellumor::CanUnloadNowFn>(handle_, "DllCanUnloadNow");
}

LeanModule::~LeanModule() { dlclose(handle_); }

LeanObject::LeanObject(LeanModule& module, LeanHost& host, const pellumor::Guid& classId,
                       const pellumor::Guid& interfaceId)
    : module_(module) {
    uint32_t size = 0;
    pellumor::InitHook init = nullptr;
    // Returning early leaves iface_ null, so ready() is false, and storage_ empty, so the
    // destructor skips the destroy hook.
    if (module.getClassForm(&classId, &size, &init, &destroy_) != pellumor::kOk) return;
    // The header's first two words are the instance's own object: its operations and the
    // counter; then the callback and the allocator, as a host fills them.
    static_assert(sizeof(LeanInstance) == 2 * sizeof(void*), "the instance object fills header words 0 and 1");
    // Rounds up to whole pointers: with 8-byte pointers, size 20 gives (20 + 7) / 8 = 3 zeroed
    // words.
    storage_.assign((size + sizeof(void*) - 1) / sizeof(void*), nullptr);
    auto* self = new (storage_.data()) LeanInstance();
    // The instance keeps plain pointers into host, which must therefore outlive it.
    self->counter = &host.counter;
    storage_[pellumor::kHeaderCallback] = static_cast<pellumor::HostCallback*>(&host.callback);
    storage_[pellumor::kHeaderAllocator] = static_cast<pellumor::HostAllocator*>(&host.allocator);
    if (init(storage_.data()) != pellumor::kOk) return;
    if (module.getInterface(storage_.data(), &classId, &interfaceId, &iface_) != pellumor::kOk) iface_ = nullptr;
}

LeanObject::~LeanObject() {
    // The interface is released first, while its instance still exists.
    if (iface_ != nullptr) static_cast<pellumor::Unknown*>(iface_)->release();
    if (destroy_ != nullptr && !storage_.empty()) destroy_(storage_.data());
}

void LeanObject::prepare(int32_t selector, const std::vector<ScriptValue>& args) {
    args_.assign(1, ScriptValue{{kVoid, 0}});
    args_.insert(args_.end(), args.begin(), args.end());
    // Built last because the inserts above may move args_; two arguments give a count of 3.
    info_ = pellumor::CallInfo{0, 0, selector, ScriptValue{{kVoid, 0}}, static_cast<int32_t>(args_.size()), args_.data()};
}

}  // namespace bench
