// The application's information strings, settable by tests.
#pragma once

#include <map>
#include <string>

#include "host/app_info.h"
#include "refhost/core/tracked.h"

namespace refhost {

// The table is searched anew on each request, so a change made between two calls shows in the
// second.
class AppInfo : public HostObject<pellumor::HostAppInfo> {
public:
    explicit AppInfo(Context& world);

    pellumor::Result PELLUMOR_CALL getInfoString(int32_t a0, char* a1, int32_t a2) override {
        return guarded([&] { return getInfoStringOp(a0, a1, a2); });
    }
    pellumor::Result getInfoStringOp(int32_t index, char* buffer, int32_t maxLength);

    // Overwrites the text already at the index, defaults included, or adds a new entry.
    void set(int32_t index, std::string text) { strings_[index] = std::move(text); }
    // Afterwards getInfoString answers ErrNotFound for the index; removing an absent one does
    // nothing.
    void remove(int32_t index) { strings_.erase(index); }

private:
    std::map<int32_t, std::string> strings_;
};

}  // namespace refhost
