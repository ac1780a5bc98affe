/*
 * Records what the module registers: each addRegistryEntry makes a new entry object, and each put
 * on it appends one record. Nothing is merged, so putting the same key twice leaves two records in
 * call order. A call that enter refuses leaves no record.
 */
#include "refhost/core/cache.h"

#include <cstring>

#include "refhost/core/context.h"

namespace refhost {

RegistryEntry::RegistryEntry(Context& world, pellumor::Guid cls, pellumor::Guid iface)
    : HostObject(world, "HostRegistryEntry", ""), classId(cls), interfaceId(iface) {
    setLent(true);  // it belongs to the cache
}

pellumor::Result RegistryEntry::putOp(int32_t type, const void* data, uint32_t size, const char* key) {
    if (pellumor::Result r = enter("HostRegistryEntry.put", key ? key : "(null)")) return answer(r);
    Put p{type, key ? key : "", size, 0, {}};
    // Only integer and text entries keep their value; for other types the type, key and size alone
    // are stored. memcpy reads the integer without requiring data to be aligned.
    if (type == pellumor::kEntryInteger && data != nullptr) std::memcpy(&p.integer, data, sizeof p.integer);
    if (type == pellumor::kEntryText && data != nullptr) p.text = static_cast<const char*>(data);
    puts.push_back(std::move(p));
    return answer(pellumor::kOk);
}

pellumor::Result Cache::addRegistryEntryOp(void* dictionary, const pellumor::Guid* classId,
                                         const pellumor::Guid* interfaceId, pellumor::HostRegistryEntry** out) {
    // Both identifiers are read through their pointers, so neither may be null.
    if (pellumor::Result r = enter("HostCache.addRegistryEntry", callback_.nameOf(*interfaceId)))
        return poisonOut(out), answer(r);
    dictionaries.push_back(dictionary);
    // The context owns the entry; the list holds a plain pointer that is valid until the context
    // ends its objects.
    RegistryEntry& entry = world().make<RegistryEntry>(*classId, *interfaceId);
    entries.push_back(&entry);
    *out = &entry;
    return answer(pellumor::kOk);
}

}  // namespace refhost
