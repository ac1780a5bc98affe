/*
 * Registers the script class once the host has shown itself to be a Director that is new enough.
 * registerClasses queries the application info service through the instance's callback, checks
 * name and version, then writes two registry entries: the load option, whose failure is ignored,
 * and the message table, whose result becomes that of the registration.
 */
#include "registration/register.h"

#include <cstring>

#include "host/app_info.h"
#include "host/callback.h"
#include "host/identifiers.h"
#include "host/registry.h"
#include "host/result_codes.h"
#include "module/interface_object.h"
#include "registration/message_table.h"
#include "script/slot.h"

namespace pellumor {
namespace {

constexpr int32_t kInfoBufferSize = 64;
constexpr int32_t kLoadControlOption = 3;

// Director 6 or later, by the first character of the version text taken as signed.
Result checkHost(HostAppInfo* info) {
    char buffer[kInfoBufferSize] = {};
    if (Result r = info->getInfoString(kInfoAppName, buffer, kInfoBufferSize)) return r;
    // Ends the text within the 64 bytes even if the host filled them all, so that strcmp cannot
    // run past the buffer.
    buffer[kInfoBufferSize - 1] = '\0';
    if (std::strcmp(buffer, "Director") != 0) return ErrServiceMissing;
    // Without this, a call that wrote nothing would leave "Director" here, and its 'D' would pass
    // as a version above '6'.
    std::memset(buffer, 0, sizeof buffer);
    if (Result r = info->getInfoString(kInfoAppVersion, buffer, kInfoBufferSize)) return r;
    buffer[kInfoBufferSize - 1] = '\0';
    // "5.0" is refused and "6.5" passes; an empty text gives 0 and is refused too.
    if (static_cast<signed char>(buffer[0]) < '6') return ErrHostTooOld;
    return kOk;
}

// Failures here do not stop the registration of the message table.
void putLoadControl(HostCache* cache, void* dictionary) {
    HostRegistryEntry* entry = nullptr;
    if (cache->addRegistryEntry(dictionary, &ids::ScriptClass, &ids::LoadControlOptions, &entry) != kOk) return;
    if (entry == nullptr) return;
    const int32_t option = kLoadControlOption;
    entry->put(kEntryInteger, &option, 0, "XtraLoadControlOptions");
}

Result putMessageTable(HostCache* cache, void* dictionary, HostAllocator* allocator) {
    HostRegistryEntry* entry = nullptr;
    if (Result r = cache->addRegistryEntry(dictionary, &ids::ScriptClass, &ids::ScriptInterface, &entry)) return r;
    auto* text = static_cast<char*>(allocator->allocate(kMessageTableBufferSize));
    if (text == nullptr) return ErrOutOfMemory;
    std::memcpy(text, kMessageTableHead, kMessageTableHeadLength);
    std::strcpy(text + kMessageTableHeadLength, kMessageTableTail);
    const Result result = entry->put(kEntryText, text, 0, "msgTable");
    // Freed whether or not put succeeded, which is why its result is kept first.
    allocator->free(text);
    return result;
}

}  // namespace

Result registerClasses(void* self, HostCache* cache, void* dictionary) {
    const InstanceHeader& header = *ownerOf<InstanceHeader>(self);
    HostAppInfo* appInfo = nullptr;
    SlotGuard<HostAppInfo> appInfoGuard(appInfo);
    if (Result r = fill(appInfo, [&](HostAppInfo** out) {
            return instanceCallback(header)->queryService(&ids::HostAppInfo, reinterpret_cast<void**>(out));
        }))
        return r;
    // Comes before any entry is written, so a refused host gets none.
    if (Result r = checkHost(appInfo)) return r;
    putLoadControl(cache, dictionary);
    return putMessageTable(cache, dictionary, instanceAllocator(header));
}

}  // namespace pellumor
