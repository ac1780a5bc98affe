// The base of every host object: it counts the references it handed the module, checks
// each operation the module calls on it, and records it in the trace.
#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <type_traits>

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

    // Every operation starts here: checks that the module may call it, opens its trace entry,
    // runs the hooks for it, and answers the code of an injected fault (0: go on).
    pellumor::Result enter(const char* op, const std::string& detail = {});
    // And every operation returns through one of these, which close its trace entry with what
    // it answers: `return answer(ErrNotFound);`. An operation left open, or answering while
    // one begun inside it is open, is a finding.
    pellumor::Result answer(pellumor::Result code);
    // For an operation whose answer is no result code: a count or a size (recorded), an
    // address or a handle (recorded as "null" when there is none).
    template <class T>
    T answerValue(T value) {
        if constexpr (std::is_integral_v<T>)
            answerWithoutCode(std::to_string(value));
        else
            answerWithoutCode(value == nullptr ? "null" : "");
        return value;
    }

    // The standard three operations, as the module calls them.
    pellumor::Result moduleQuery(const pellumor::Guid* iid, void** out);
    int32_t moduleAddRef();
    int32_t moduleRelease();

    // Fails op with its injected code or ErrNotHosted, poisoning each output given.
    template <class... Outs>
    pellumor::Result notHosted(const char* op, Outs... outs) {
        pellumor::Result r = enter(op);
        (poisonOut(outs), ...);
        return answer(r != pellumor::kOk ? r : ErrNotHosted);
    }

    // Answers a query for an interface of the object's own; default: none.
    virtual pellumor::Result queryOwn(const pellumor::Guid& iid, void** out);

    // Every operation the module calls runs its body through here. Nothing may unwind through
    // the module's frames (it is built without exceptions), so when the host runs out of
    // memory inside an operation (std::bad_alloc), the operation runs again as one that fails
    // at once with ErrOutOfMemory: its own failure path poisons its outputs and answers that
    // code, as for any injected fault, and its trace entry answers it. Should that run out of
    // memory as well, it answers the code (or null, or 0) with its outputs as they are.
    template <class Body>
    auto guarded(Body body) noexcept -> decltype(body()) {
        using Answer = decltype(body());
        const size_t mark = openMark();
        try {
            return body();
        } catch (const std::bad_alloc&) {
        }
        if (failNextEntry(mark)) {
            try {
                return body();
            } catch (const std::bad_alloc&) {
            }
        }
        abandon(mark);
        if constexpr (std::is_same_v<Answer, pellumor::Result>)
            return pellumor::ErrOutOfMemory;
        else
            return Answer{};
    }

private:
    // Operations open before the operation began.
    size_t openMark() const;
    // What the failed run left open is closed (its own entry stays open when it began, for
    // the run that fails it), and the next enter fails at once with ErrOutOfMemory; false
    // when even that ran out of memory.
    bool failNextEntry(size_t mark) noexcept;
    // Closes whatever the operation left open, its own entry with the out-of-memory code.
    void abandon(size_t mark) noexcept;
    bool failNext_ = false;
    bool resumeEntry_ = false;

    void answerWithoutCode(std::string value);
    void reportAnswer(const std::string& finding);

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
        return guarded([&] { return moduleQuery(iid, out); });
    }
    int32_t PELLUMOR_CALL addRef() override { return guarded([&] { return moduleAddRef(); }); }
    int32_t PELLUMOR_CALL release() override { return guarded([&] { return moduleRelease(); }); }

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
