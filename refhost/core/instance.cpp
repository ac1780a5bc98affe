#include "refhost/core/instance.h"

#include <cstring>
#include <new>

#include "refhost/core/allocator.h"
#include "refhost/core/callback.h"
#include "refhost/core/context.h"
#include "refhost/core/library.h"
#include "refhost/core/poison.h"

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

// The instance's operations are called by the module, so nothing may unwind out of them:
// running out of memory before the module is asked fails the query with ErrOutOfMemory (its
// output poisoned); after it, or in the reference counts, it costs the trace its entry, never
// the operation its effect.
pellumor::Result Instance::query(const pellumor::Guid* iid, void** out) {
    const size_t mark = world_.trace().openCount();
    try {
        world_.trace().begin("Instance.query", name_, this);
        if (destroyed_) world_.problem("query on instance " + name_ + " after it was destroyed");
    } catch (const std::bad_alloc&) {
        settle(mark, pellumor::ErrOutOfMemory);
        poisonOut(out);
        return pellumor::ErrOutOfMemory;
    }
    // A real host asks the module for the interface on this instance.
    const pellumor::Result r = library_.getInterface(storage(), &classId_, iid, out);
    try {
        reportAnswer(world_.trace().answer(this, r));
    } catch (const std::bad_alloc&) {
        settle(mark, r);
    }
    return r;
}

int32_t Instance::addRef() {
    try {
        world_.trace().record("Instance.addRef", name_);
        if (destroyed_) world_.problem("addRef on instance " + name_ + " after it was destroyed");
    } catch (const std::bad_alloc&) {
    }
    return ++refs_;
}

// Open while the destroy hook runs, so that what the module does then nests inside it.
int32_t Instance::release() {
    const size_t mark = world_.trace().openCount();
    try {
        world_.trace().begin("Instance.release", name_, this);
    } catch (const std::bad_alloc&) {
    }
    int32_t left = 0;
    if (destroyed_ || refs_ <= 0) {
        try {
            world_.problem("release on instance " + name_ + " more often than it was referenced");
        } catch (const std::bad_alloc&) {
        }
    } else {
        if (--refs_ == 0) destroyNow();
        left = refs_;
    }
    try {
        if (world_.trace().innermostIs(this)) reportAnswer(world_.trace().answerWithoutCode(this));
    } catch (const std::bad_alloc&) {
        settle(mark, pellumor::kOk);
    }
    return left;
}

void Instance::settle(size_t mark, pellumor::Result code) noexcept {
    try {
        Trace& trace = world_.trace();
        trace.unwindTo(mark + 1);
        if (trace.openCount() == mark + 1 && trace.innermostIs(this)) (void)trace.answer(this, code);
        trace.unwindTo(mark);
    } catch (const std::bad_alloc&) {
    }
}

void Instance::reportAnswer(const std::string& finding) {
    if (!finding.empty()) world_.problem(finding + " (instance " + name_ + ")");
}

void Instance::destroyNow() {
    destroyed_ = true;
    if (initRan_) destroy_(storage());
    if (header().word[4] != reinterpret_cast<void*>(kHostWordMarker) ||
        header().word[5] != reinterpret_cast<void*>(kHostWordMarker + 1) || header().word[1] != this)
        world_.problem("the module wrote into the host's words of instance " + name_);
}

}  // namespace refhost
