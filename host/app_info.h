// The application's information strings: index 5 its name, 6 its version text.
#pragma once

#include "host/forward.h"
#include "host/unknown.h"

namespace pellumor {

constexpr int32_t kInfoAppName = 5;
constexpr int32_t kInfoAppVersion = 6;

class HostAppInfo : public Unknown {
public:
    virtual Result PELLUMOR_CALL getInfoString(int32_t index, char* buffer, int32_t maxLength) = 0;

protected:
    ~HostAppInfo() = default;
};

}  // namespace pellumor
