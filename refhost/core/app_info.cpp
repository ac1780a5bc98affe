/*
 * Answers requests for numbered strings from a table that starts with defaults and can be changed
 * later; a failing request poisons the caller's buffer before it answers.
 */
#include "refhost/core/app_info.h"

#include "refhost/core/context.h"
#include "refhost/core/copy_text.h"

namespace refhost {

AppInfo::AppInfo(Context& world) : HostObject(world, "HostAppInfo", "") {
    strings_ = {
        {0, "Pellumor reference host"},
        {1, "Reference Works"},
        {2, "refhost-0001"},
        {3, "Linux"},
        {4, "en"},
        {pellumor::kInfoAppName, "Director"},
        {pellumor::kInfoAppVersion, "8.5.1"},
    };
}

pellumor::Result AppInfo::getInfoStringOp(int32_t index, char* buffer, int32_t maxLength) {
    if (pellumor::Result r = enter("HostAppInfo.getInfoString", std::to_string(index)))
        return poisonText(buffer, maxLength), answer(r);
    auto it = strings_.find(index);
    // A buffer without room for a single character gets the same answer as an unknown index, so
    // copyText runs only with a length of at least 1.
    if (it == strings_.end() || maxLength < 1) return poisonText(buffer, maxLength), answer(ErrNotFound);
    copyText(it->second, buffer, maxLength);
    return answer(pellumor::kOk);
}

}  // namespace refhost
