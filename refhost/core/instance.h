// An instance as a host makes it: storage of the size the class form gives, the header
// filled, the hooks run, and a reference count that the module's interface objects share.
#pragma once

#include <string>
#include <vector>

#include "host/module_interfaces.h"

namespace refhost {

class Allocator;
class Callback;
class Context;
struct Library;

class Instance {
public:
    // The header lends the module callback and allocator.
    Instance(Context& world, Library& library, Callback& callback, Allocator& allocator, const pellumor::Guid& classId,
             std::string name);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // False when the module knows no such class.
    bool formed() const { return formed_; }
    pellumor::Result formResult() const { return formResult_; }
    uint32_t size() const { return size_; }
    void* storage() { return storage_.data(); }
    pellumor::InstanceHeader& header() { return *reinterpret_cast<pellumor::InstanceHeader*>(storage_.data()); }

    pellumor::Result runInit();
    // The host's own reference: taken at creation, dropped here; the destroy hook runs at zero.
    void releaseHostReference();

    int32_t refs() const { return refs_; }
    bool destroyed() const { return destroyed_; }
    bool initRan() const { return initRan_; }
    const std::string& name() const { return name_; }

    // The instance operations the module calls through the header.
    pellumor::Result query(const pellumor::Guid* iid, void** out);
    int32_t addRef();
    int32_t release();

private:
    void destroyNow();
    // Closes what is left open above mark, its own entry answering code.
    void settle(size_t mark, pellumor::Result code) noexcept;
    void reportAnswer(const std::string& finding);

    Context& world_;
    Library& library_;
    pellumor::Guid classId_;
    std::string name_;
    std::vector<unsigned char> storage_;
    uint32_t size_ = 0;
    pellumor::InitHook init_ = nullptr;
    pellumor::DestroyHook destroy_ = nullptr;
    pellumor::Result formResult_ = 0;
    bool formed_ = false;
    bool initRan_ = false;
    bool destroyed_ = false;
    int32_t refs_ = 1;
};

}  // namespace refhost
