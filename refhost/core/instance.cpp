#include "refhost/core/instance.h"

#include <cstring>

#include "refhost/core/allocator.h"
#include "refhost/core/callback.h"
#include "refhost/core/context.h"
#include "refhost/core/library.h"

namespace refhost {
namespace {

Instance* from(void* self) {
    return static_cast<Instance*>(static_cast<pellumor::InstanceHeader*>(self)->word[1]);
}

pellumor::Result PELLUMOR_CALL instanceQuery(void* self, const pellumor::Guid* iid, void** out) {
    return from(self)->query(iid, out);
}
int32_t PELLUMOR_CALL instanceAddRef(void* self) { return from(self)->addRef(); }
int32_t PELLUMOR_CALL instanceRelease(void* self) { return from(self)->release(); }

struct InstanceOperations {
    pellumor::Result(PELLUMOR_CALL* query)(void*, const pellumor::Guid*, void**);
    int32_t(PELLUMOR_CALL* addRef)(void*);
    int32_t(PELLUMOR_CALL* release)(void*);
};
const InstanceOperations kInstanceOperations = {instanceQuery, instanceAddRef, instanceRelease};

// Words 4 and 5 belong to the host; they hold markers the module must leave alone.
constexpr uintptr_t kHostWordMarker = 0x4057;

}  // namespace

Instance::Instance(Context& world, Library& library, Callback& callback, Allocator& allocator,
                   const pellumor::Guid& classId, std::string name)
    : world_(world), library_(library), classId_(classId), name_(std::move(name)) {
    formResult_ = library_.getClassForm(&classId_, &size_, &init_, &destroy_);
    formed_ = formResult_ == pellumor::kOk && size_ >= sizeof(pellumor::InstanceHeader);
    if (!formed_) return;
    // The storage is not zeroed: the module may not rely on that.
    storage_.assign(size_, 0xCD);
    pellumor::InstanceHeader& h = header();
    h.word[0] = const_cast<InstanceOperations*>(&kInstanceOperations);
    h.word[1] = this;
    h.word[2] = callback.self();
    h.word[3] = allocator.self();
    h.word[4] = reinterpret_cast<void*>(kHostWordMarker);
    h.word[5] = reinterpret_cast<void*>(kHostWordMarker + 1);
}

// Storage outlives the world's checks; an instance still referenced then is reported by the host.
Instance::~Instance() = default;

pellumor::Result Instance::runInit() {
    initRan_ = true;
    return init_(storage());
}

void Instance::releaseHostReference() { release(); }

pellumor::Result Instance::query(const pellumor::Guid* iid, void** out) {
    world_.trace().record("Instance.query", name_);
    if (destroyed_) world_.problem("query on instance " + name_ + " after it was destroyed");
    // A real host asks the module for the interface on this instance.
    return library_.getInterface(storage(), &classId_, iid, out);
}

int32_t Instance::addRef() {
    world_.trace().record("Instance.addRef", name_);
    if (destroyed_) world_.problem("addRef on instance " + name_ + " after it was destroyed");
    return ++refs_;
}

int32_t Instance::release() {
    world_.trace().record("Instance.release", name_);
    if (destroyed_ || refs_ <= 0) {
        world_.problem("release on instance " + name_ + " more often than it was referenced");
        return 0;
    }
    if (--refs_ == 0) destroyNow();
    return refs_;
}

void Instance::destroyNow() {
    destroyed_ = true;
    if (initRan_) destroy_(storage());
    if (header().word[4] != reinterpret_cast<void*>(kHostWordMarker) ||
        header().word[5] != reinterpret_cast<void*>(kHostWordMarker + 1) || header().word[1] != this)
        world_.problem("the module wrote into the host's words of instance " + name_);
}

}  // namespace refhost
