/*
 * Takes a loaded module through its life as a host does: it registers the module, makes script
 * objects, calls them and lets go of them, reporting misbehaviour to the World as problems. Host
 * owns the world, the instances and the objects, while a ScriptObject only refers to its host and
 * instance. An instance must be formed and have its init hook run before an interface is
 * requested, and a failure after forming gives up the host's reference. Finishing drops the
 * objects first, then looks for leftover references, and ends with the world's checks.
 */
#include "refhost/host.h"

#include "host/identifiers.h"
#include "refhost/core/arguments.h"

using pellumor::Result;
using pellumor::ScriptValue;

namespace refhost {
namespace {

bool same(const ScriptValue& a, const ScriptValue& b) { return a.word[0] == b.word[0] && a.word[1] == b.word[1]; }

// An opaque dictionary the host passes to Register and expects back in addRegistryEntry.
int registryDictionary;

}  // namespace

ScriptObject::ScriptObject(Host& host, Instance& instance, pellumor::ScriptInterface* iface)
    : host_(host), instance_(instance), iface_(iface), self_(host.world().objectValue(instance.name())) {}

// The count includes the object itself, so two arguments give an argCount of 3.
CallOutcome ScriptObject::call(int32_t selector, const std::vector<ScriptValue>& args) {
    return callWithCount(selector, args, static_cast<int32_t>(args.size()) + 1);
}

// argCount alone sets the array's length. With two arguments, 5 appends two void values, 1 leaves
// just the object, and 0 or less gives an empty array; the record still carries argCount as given,
// even when negative.
CallOutcome ScriptObject::callWithCount(int32_t selector, const std::vector<ScriptValue>& args, int32_t argCount) {
    World& world = host_.world();
    std::vector<ScriptValue> elements;
    elements.push_back(self_);
    elements.insert(elements.end(), args.begin(), args.end());
    elements.resize(static_cast<size_t>(argCount < 0 ? 0 : argCount), pellumor::kVoidValue);
    ArgumentArray array(elements);
    // The two host words and the initial result are markers: comparing them after the call shows
    // whether the module wrote there.
    pellumor::CallInfo info = {0x4855u, 0x4856u, selector, kUntouchedResult, argCount, array.data()};
    const Result code = iface_->Call(&info);
    if (info.hostWord1 != 0x4855u || info.hostWord2 != 0x4856u) world.problem("Call wrote into the host's words");
    if (info.selector != selector || info.argCount != argCount || info.args != array.data())
        world.problem("Call changed the call record's selector, count or arguments");
    for (int32_t i = 0; i < array.count(); ++i)
        if (!same(array.data()[i], elements[static_cast<size_t>(i)])) world.problem("Call changed argument " + std::to_string(i));
    const bool touched = !same(info.result, kUntouchedResult);
    if (touched) {
        // Only a live value is adopted, which makes its release the host's duty. A void result
        // needs none, and the other states are reported, yet the outcome still returns the value
        // as touched.
        switch (world.store().state(info.result)) {
            case ValueStore::State::Live: world.adopt(info.result); break;
            case ValueStore::State::Void: break;
            case ValueStore::State::Poison: world.problem("the call's result is the output of a failed operation"); break;
            case ValueStore::State::Released: world.problem("the call's result is a value already released"); break;
            case ValueStore::State::Unknown: world.problem("the call's result is a value the host never made"); break;
        }
    }
    return {code, touched, info.result};
}

void* ScriptObject::slot(int k) {
    // The storage is read as an array of pointers whose first six entries are the header, so k = 0
    // gives entry 6 and k = 16 gives entry 22.
    return static_cast<void**>(instance_.storage())[6 + k];
}

Host::Host(const std::string& libraryPath)
    : world_(std::make_unique<World>()), library_(Library::load(libraryPath)) {}

Host::Host(Library& library) : world_(std::make_unique<World>()), library_(library) {}

// Runs the closing checks even if nobody called finish; after an explicit call this does nothing.
Host::~Host() { finish(); }

// Failed instances are kept too, until the host ends. Each sits behind its own pointer, so the
// returned reference stays valid when the vector grows.
Instance& Host::newInstance(const pellumor::Guid& classId, const std::string& name) {
    instances_.push_back(std::make_unique<Instance>(*world_, library_, world_->callback(), world_->allocator(), classId, name));
    return *instances_.back();
}

Result Host::registerModule() {
    Instance& instance = newInstance(pellumor::ids::RegistrationClass, "registration");
    if (!instance.formed()) return instance.formResult();
    if (Result r = instance.runInit()) {
        instance.releaseHostReference();
        return r;
    }
    void* iface = nullptr;
    Result r = library_.getInterface(instance.storage(), &pellumor::ids::RegistrationClass,
                                     &pellumor::ids::RegistrationInterface, &iface);
    if (r == pellumor::kOk) {
        auto* registration = static_cast<pellumor::RegistrationInterface*>(iface);
        r = registration->Register(world_->cache().self(), &registryDictionary);
        // The interface is released whatever Register answered, and before the host gives up the
        // instance it belongs to.
        registration->release();
    }
    instance.releaseHostReference();
    return r;
}

std::string Host::messageTable() const {
    // The first match in entry order wins if the key was put more than once.
    for (const RegistryEntry* entry : world_->cache().entries)
        for (const RegistryEntry::Put& put : entry->puts)
            if (put.key == "msgTable") return put.text;
    return {};
}

Result Host::tryNewObject(ScriptObject** out) {
    *out = nullptr;
    // The number counts objects made, not attempts: after two successes the name is "object3", and
    // if that attempt fails the next one is "object3" again.
    Instance& instance = newInstance(pellumor::ids::ScriptClass, "object" + std::to_string(objects_.size() + 1));
    if (!instance.formed()) return instance.formResult();
    if (Result r = instance.runInit()) {
        instance.releaseHostReference();
        return r;
    }
    void* iface = nullptr;
    if (Result r = library_.getInterface(instance.storage(), &pellumor::ids::ScriptClass,
                                         &pellumor::ids::ScriptInterface, &iface)) {
        instance.releaseHostReference();
        return r;
    }
    // From here the object holds both the interface and the host's reference to the instance, and
    // drop gives them up.
    objects_.push_back(std::make_unique<ScriptObject>(*this, instance, static_cast<pellumor::ScriptInterface*>(iface)));
    *out = objects_.back().get();
    return pellumor::kOk;
}

ScriptObject& Host::newObject() {
    ScriptObject* object = nullptr;
    if (Result r = tryNewObject(&object)) {
        world_->problem("a script object could not be made: " + std::to_string(r));
        // The return type is a reference, so without an object there is nothing to return.
        std::abort();
    }
    return *object;
}

void Host::drop(ScriptObject& object) {
    // Makes a second drop harmless to the reference counts, so finish can go through all objects,
    // including those a caller dropped earlier.
    if (object.dropped_) return;
    object.dropped_ = true;
    object.iface_->release();
    object.instance_.releaseHostReference();
}

void Host::finish() {
    if (finished_) return;
    finished_ = true;
    // The objects must go before the instances are examined, or the host's own references would be
    // reported as leaks. Instances that never formed or are already destroyed are passed over.
    for (auto& object : objects_) drop(*object);
    for (auto& instance : instances_)
        if (instance->formed() && !instance->destroyed())
            world_->problem("instance " + instance->name() + " is still referenced " + std::to_string(instance->refs()) +
                            " time(s) after the host let go of it");
    world_->finish();
}

}  // namespace refhost
