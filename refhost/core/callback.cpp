/*
 * Resolves identifiers to host objects: queryService hands out an object registered beforehand,
 * while createInstance runs a registered factory. Both tables and the withheld set are keyed by
 * the text form of the identifier. On success the object is told that it was handed out before its
 * interface address is written; on failure the output is poisoned.
 */
#include "refhost/core/callback.h"

#include <cstdio>

#include "refhost/core/context.h"

namespace refhost {

Callback::Callback(Context& world) : HostObject(world, "HostCallback", "") { setLent(true); }

std::string Callback::key(const pellumor::Guid& id) {
    // The text takes 36 characters and a terminating zero. Identifier parts 1, 2, 3 and eight zero
    // bytes give 00000001-0002-0003-0000-000000000000.
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", id.data1, id.data2,
                  id.data3, id.data4[0], id.data4[1], id.data4[2], id.data4[3], id.data4[4], id.data4[5],
                  id.data4[6], id.data4[7]);
    return text;
}

// Services are searched first, so their name wins if an identifier is registered as both.
std::string Callback::nameOf(const pellumor::Guid& id) const {
    const std::string k = key(id);
    if (auto it = services_.find(k); it != services_.end()) return it->second.name;
    if (auto it = classes_.find(k); it != classes_.end()) return it->second.name;
    return k;
}

void Callback::provide(const pellumor::Guid& iid, Tracked& service, const std::string& name) {
    // Providing the same identifier again replaces the earlier service.
    services_[key(iid)] = {&service, name};
}

void Callback::provideClass(const pellumor::Guid& classId, const pellumor::Guid& iid, const std::string& name,
                            Factory make) {
    classes_[key(classId)] = {iid, name, std::move(make)};
}

pellumor::Result Callback::queryServiceOp(const pellumor::Guid* iid, void** out) {
    if (pellumor::Result r = enter("HostCallback.queryService", nameOf(*iid))) return poisonOut(out), answer(r);
    auto it = services_.find(key(*iid));
    // Withholding leaves the registration in place, so restore is enough to make the service
    // available again.
    if (it == services_.end() || withheld_.count(it->first)) return poisonOut(out), answer(pellumor::ErrServiceMissing);
    it->second.object->noteHandedOut();
    *out = const_cast<void*>(it->second.object->interfaceAddress());
    return answer(pellumor::kOk);
}

pellumor::Result Callback::createInstanceOp(const pellumor::Guid* classId, const pellumor::Guid* iid, void** out) {
    if (pellumor::Result r = enter("HostCallback.createInstance", nameOf(*classId))) return poisonOut(out), answer(r);
    auto it = classes_.find(key(*classId));
    // A class answers only the interface it was registered with; another iid counts as missing.
    // The factory runs after these checks, so a refused call makes no object.
    if (it == classes_.end() || withheld_.count(it->first) || it->second.iid != *iid)
        return poisonOut(out), answer(pellumor::ErrServiceMissing);
    Tracked& object = it->second.make();
    object.noteHandedOut();
    *out = const_cast<void*>(object.interfaceAddress());
    return answer(pellumor::kOk);
}

}  // namespace refhost
