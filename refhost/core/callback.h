// The instance's callback: hands out services and creates objects by class.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "host/callback.h"
#include "refhost/core/tracked.h"

namespace refhost {

class Callback : public HostObject<pellumor::HostCallback> {
public:
    explicit Callback(Context& world);

    pellumor::Result PELLUMOR_CALL queryService(const pellumor::Guid* a0, void** a1) override {
        return guarded([&] { return queryServiceOp(a0, a1); });
    }
    pellumor::Result queryServiceOp(const pellumor::Guid* iid, void** out);
    pellumor::Result PELLUMOR_CALL createInstance(const pellumor::Guid* a0, const pellumor::Guid* a1, void** a2) override {
        return guarded([&] { return createInstanceOp(a0, a1, a2); });
    }
    pellumor::Result createInstanceOp(const pellumor::Guid* classId, const pellumor::Guid* iid, void** out);

    // A service by interface identifier; the object stays the world's.
    void provide(const pellumor::Guid& iid, Tracked& service, const std::string& name);
    // A class whose objects createInstance makes, answering one interface.
    using Factory = std::function<Tracked&()>;
    void provideClass(const pellumor::Guid& classId, const pellumor::Guid& iid, const std::string& name, Factory make);
    // A withheld service or class answers ErrServiceMissing.
    void withhold(const pellumor::Guid& id) { withheld_.insert(key(id)); }
    void restore(const pellumor::Guid& id) { withheld_.erase(key(id)); }

    static std::string key(const pellumor::Guid& id);
    // The name given to an identifier, or its text form.
    std::string nameOf(const pellumor::Guid& id) const;

private:
    struct Service {
        Tracked* object;
        std::string name;
    };
    struct Class {
        pellumor::Guid iid;
        std::string name;
        Factory make;
    };
    std::map<std::string, Service> services_;
    std::map<std::string, Class> classes_;
    std::set<std::string> withheld_;
};

}  // namespace refhost
