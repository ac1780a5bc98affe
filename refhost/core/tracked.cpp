/*
 * Brackets each operation between enter, which opens its trace entry, and an answer, which closes
 * it, while moduleRefs_ follows what the module holds. When memory runs out, guarded calls
 * failNextEntry to prepare a second run that enter fails at once, and abandon if that is not
 * possible or fails too.
 */
#include "refhost/core/tracked.h"

#include "refhost/core/context.h"

namespace refhost {

Tracked::Tracked(Context& world, std::string kind, std::string name)
    : world_(world), kind_(std::move(kind)), name_(std::move(name)) {}

std::string Tracked::label() const { return name_.empty() ? kind_ : kind_ + " '" + name_ + "'"; }

// A code other than ok still leaves the entry open, so the caller must pass it to answer.
pellumor::Result Tracked::enter(const char* op, const std::string& detail) {
    if (failNext_) {
        // The run after one that ran out of memory: it fails here, before anything else.
        failNext_ = false;
        // When the first run's entry is still open, the second run answers that one; beginning
        // again would record the operation twice.
        if (!resumeEntry_) world_.trace().begin(op, detail, this);
        return pellumor::ErrOutOfMemory;
    }
    // The problem is reported, but the operation goes on.
    if (!lent_ && moduleRefs_ <= 0)
        world_.problem(std::string(op) + " called on " + label() + ", which the module holds no reference to");
    world_.trace().begin(op, detail, this);
    world_.operationBegins();
    // Most hosts plan no hook and no fault: then the name is looked up in neither.
    if (world_.hasHooks()) world_.runHooks(op);
    return world_.faults().empty() ? pellumor::kOk : world_.faults().check(op);
}

size_t Tracked::openMark() const { return world_.trace().openCount(); }

bool Tracked::failNextEntry(size_t mark) noexcept {
    try {
        Trace& trace = world_.trace();
        // Above its own entry, what began inside it and never answered (a handler's frames
        // that the exception left) answers now, without a code.
        trace.unwindTo(mark + 1);
        // With mark 2, the operation's own entry is the third. If the first run failed before
        // beginning it, or after answering it, only 2 are open and enter must begin a new one.
        resumeEntry_ = trace.openCount() == mark + 1 && trace.innermostIs(this);
        if (!resumeEntry_) trace.unwindTo(mark);
        failNext_ = true;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void Tracked::abandon(size_t mark) noexcept {
    failNext_ = false;
    try {
        Trace& trace = world_.trace();
        trace.unwindTo(mark + 1);
        // Must come before the last unwindTo, which would close this entry without a code.
        if (trace.openCount() == mark + 1 && trace.innermostIs(this)) (void)trace.answer(this, pellumor::ErrOutOfMemory);
        trace.unwindTo(mark);
    } catch (const std::bad_alloc&) {
    }
}

pellumor::Result Tracked::answer(pellumor::Result code) {
    reportAnswer(world_.trace().answer(this, code));
    return code;
}

void Tracked::answerWithoutCode(std::string value) {
    reportAnswer(world_.trace().answerWithoutCode(this, std::move(value)));
}

void Tracked::reportAnswer(const std::string& finding) {
    if (!finding.empty()) world_.problem(finding + " (" + label() + ")");
}

pellumor::Result Tracked::moduleQuery(const pellumor::Guid* iid, void** out) {
    const std::string op = kind_ + ".query";
    if (pellumor::Result r = enter(op.c_str())) {
        poisonOut(out);
        return answer(r);
    }
    // The iid is read only once enter has let the query through.
    return answer(queryOwn(*iid, out));
}

pellumor::Result Tracked::queryOwn(const pellumor::Guid&, void** out) {
    poisonOut(out);
    return pellumor::ErrServiceMissing;
}

int32_t Tracked::moduleAddRef() {
    if (!lent_ && moduleRefs_ <= 0) world_.problem("addRef on " + label() + ", which the module holds no reference to");
    world_.trace().record(kind_ + ".addRef", name_);
    // The answer is one above the module's own count: with 1 reference held, addRef answers 3.
    return ++moduleRefs_ + 1;
}

int32_t Tracked::moduleRelease() {
    world_.trace().record(kind_ + ".release", name_);
    if (moduleRefs_ <= 0) {
        world_.problem("release of " + label() + " more often than the module obtained it");
        // The count stays at 0, and the answer is the same 1 that releasing the last reference
        // gives, so release never answers 0.
        return 1;
    }
    return --moduleRefs_ + 1;
}

}  // namespace refhost
