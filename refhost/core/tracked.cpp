#include "refhost/core/tracked.h"

#include "refhost/core/context.h"

namespace refhost {

Tracked::Tracked(Context& world, std::string kind, std::string name)
    : world_(world), kind_(std::move(kind)), name_(std::move(name)) {}

std::string Tracked::label() const { return name_.empty() ? kind_ : kind_ + " '" + name_ + "'"; }

pellumor::Result Tracked::enter(const char* op, const std::string& detail) {
    if (!lent_ && moduleRefs_ <= 0)
        world_.problem(std::string(op) + " called on " + label() + ", which the module holds no reference to");
    world_.trace().record(op, detail);
    world_.runHooks(op);
    return world_.faults().check(op);
}

pellumor::Result Tracked::moduleQuery(const pellumor::Guid* iid, void** out) {
    const std::string op = kind_ + ".query";
    if (pellumor::Result r = enter(op.c_str())) {
        poisonOut(out);
        return r;
    }
    return queryOwn(*iid, out);
}

pellumor::Result Tracked::queryOwn(const pellumor::Guid&, void** out) {
    poisonOut(out);
    return pellumor::ErrServiceMissing;
}

int32_t Tracked::moduleAddRef() {
    if (!lent_ && moduleRefs_ <= 0) world_.problem("addRef on " + label() + ", which the module holds no reference to");
    world_.trace().record(kind_ + ".addRef", name_);
    return ++moduleRefs_ + 1;
}

int32_t Tracked::moduleRelease() {
    world_.trace().record(kind_ + ".release", name_);
    if (moduleRefs_ <= 0) {
        world_.problem("release of " + label() + " more often than the module obtained it");
        return 1;
    }
    return --moduleRefs_ + 1;
}

}  // namespace refhost
