// A host around the built library: it registers the module, makes script objects and calls
// them as the real host does, through the five exports alone, and checks everything at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/module_interfaces.h"
#include "refhost/core/instance.h"
#include "refhost/core/library.h"
#include "refhost/selectors.h"
#include "refhost/world.h"

namespace refhost {

// What the host passes as the result when a call begins; a method that stores nothing leaves it.
constexpr pellumor::ScriptValue kUntouchedResult = {{0x0BADC0DEu, 0x5E7715E7u}};

struct CallOutcome {
    pellumor::Result code;
    // The module stored a result; it is the host's now and released when the world ends.
    bool touched;
    pellumor::ScriptValue result;
};

class Host;

class ScriptObject {
public:
    ScriptObject(Host& host, Instance& instance, pellumor::ScriptInterface* iface);

    // Calls selector with the object as argument 0 and args after it.
    CallOutcome call(int32_t selector, const std::vector<pellumor::ScriptValue>& args = {});
    // The array holds exactly argCount elements (the object included; 0 allowed).
    CallOutcome callWithCount(int32_t selector, const std::vector<pellumor::ScriptValue>& args, int32_t argCount);

    pellumor::ScriptInterface* iface() const { return iface_; }
    Instance& instance() { return instance_; }
    // Slot k (0 to 16) of the script instance, after the header.
    void* slot(int k);
    bool dropped() const { return dropped_; }

private:
    friend class Host;
    Host& host_;
    Instance& instance_;
    pellumor::ScriptInterface* iface_;
    pellumor::ScriptValue self_;
    bool dropped_ = false;
};

class Host {
public:
    explicit Host(const std::string& libraryPath = defaultLibraryPath());
    // A host around a library it does not keep open itself; the library outlives the host.
    explicit Host(Library& library);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    World& world() { return *world_; }
    Library& library() { return library_; }

    // An instance with its header filled; its init hook not yet run.
    Instance& newInstance(const pellumor::Guid& classId, const std::string& name);
    // Registers the module as a host does at start-up; Register's code.
    pellumor::Result registerModule();
    // The registry's message table text, once registerModule succeeded; empty before.
    std::string messageTable() const;
    // A script object ready for calls; a failure is a finding.
    ScriptObject& newObject();
    // The init hook's code; *out is the object when it is 0.
    pellumor::Result tryNewObject(ScriptObject** out);
    // The host lets go of the object: its interface, then the instance.
    void drop(ScriptObject& object);

    // Drops every object, then runs the world's checks and the host's own.
    void finish();

private:
    std::unique_ptr<World> world_;
    Library& library_;
    std::vector<std::unique_ptr<Instance>> instances_;
    std::vector<std::unique_ptr<ScriptObject>> objects_;
    bool finished_ = false;
};

}  // namespace refhost
