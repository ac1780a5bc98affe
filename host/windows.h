// The host application's window handles and the stage window.
#pragma once

#include "host/forward.h"
#include "host/records.h"
#include "host/unknown.h"

namespace pellumor {

class HostAppWindow : public Unknown {
public:
    virtual Result PELLUMOR_CALL getAppInstanceAndWindow(int32_t* instance, int32_t* window) = 0;

protected:
    ~HostAppWindow() = default;
};

class HostStageWindow : public Unknown {
public:
    virtual Result PELLUMOR_CALL getWindowInfo(WindowInfo* out) = 0;

protected:
    ~HostStageWindow() = default;
};

}  // namespace pellumor
