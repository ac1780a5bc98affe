// The base of every host object: it counts the references it handed the module, checks
// each operation the module calls on it, and records it in the trace.
#pragma once

#include <string>

#include "host/unknown.h"
#include "refhost/core/codes.h"
#include "refhost/core/poison.h"

namespace refhost {

class Context;

class Tracked {
public:
    Tracked(Context& world, std::string kind, std::string name);
    virtual ~Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    Context& world() const { return world_; }
    const std::string& kind() const { return kind_; }
    const std::string& name() const { return name_; }
    std::string label() const;

    // References the module holds now.
    int32_t moduleRefs() const { return moduleRefs_; }
    // A lent object (the header's callback and allocator, the cache, registry entries) may be
    // called without a reference of the module's own.
    void setLent(bool lent) { lent_ = lent; }
    bool lent() const { return lent_; }

    // The host hands the module one reference through an out place.
    void noteHandedOut() { ++moduleRefs_; }

    // The address the module sees for this object.
    virtual const void* interfaceAddress() const = 0;

    // Every operation starts here: checks that the module may call it, records it, runs the
    // hooks for it, and answers the code of an injected fault (0: go on).
    pellumor::Result enter(const char* op, const std::string& detail = {});

    // The standard three operations, as the module calls them.
    pellumor::Result moduleQuery(const pellumor::Guid* iid, void** out);
    int32_t moduleAddRef();
    int32_t moduleRelease();

    // Fails op with its injected code or ErrNotHosted, poisoning each output given.
    template <class... Outs>
    pellumor::Result notHosted(const char* op, Outs... outs) {
        pellumor::Result r = enter(op);
        (poisonOut(outs), ...);
        return r != pellumor::kOk ? r : ErrNotHosted;
    }

    // Answers a query for an interface of the object's own; default: none.
    virtual pellumor::Result queryOwn(const pellumor::Guid& iid, void** out);

private:
    Context& world_;
    std::string kind_;
    std::string name_;
    int32_t moduleRefs_ = 0;
    bool lent_ = false;
};

// A host object implementing Interface, whose first three operations are the tracked ones.
template <class Interface>
class HostObject : public Interface, public Tracked {
public:
    HostObject(Context& world, std::string kind, std::string name) : Tracked(world, std::move(kind), std::move(name)) {}

    pellumor::Result PELLUMOR_CALL query(const pellumor::Guid* iid, void** out) override {
        return moduleQuery(iid, out);
    }
    int32_t PELLUMOR_CALL addRef() override { return moduleAddRef(); }
    int32_t PELLUMOR_CALL release() override { return moduleRelease(); }

    const void* interfaceAddress() const override { return static_cast<const Interface*>(this); }
    Interface* self() { return this; }
};

// Hands the module one reference on object through out; always succeeds.
template <class Interface, class Object>
pellumor::Result handOut(Object& object, Interface** out) {
    object.noteHandedOut();
    *out = static_cast<Interface*>(&object);
    return pellumor::kOk;
}

}  // namespace refhost
