// The player: its properties, handler calls, the active movie and member types.
#pragma once

#include "host/forward.h"
#include "host/properties.h"
#include "host/unknown.h"

namespace pellumor {

class HostPlayer : public Unknown {
public:
    PELLUMOR_PROPERTY_OPERATIONS;
    // args points into the caller's array; result may be null to discard the handler's value.
    virtual Result PELLUMOR_CALL callHandler(Symbol handler, int32_t argCount, ScriptValue* args,
                                             ScriptValue* result) = 0;
    // On success *out holds a reference on the active movie that the caller releases.
    virtual Result PELLUMOR_CALL getActiveMovie(HostMovie** out) = 0;
    virtual Result PELLUMOR_CALL resolveFileName(const char* name, char* out, int32_t maxLength) = 0;
    virtual Result PELLUMOR_CALL memberTypeCount(int32_t* out) = 0;
    virtual Result PELLUMOR_CALL memberTypeSymbol(int32_t position, Symbol* out) = 0;
    virtual Result PELLUMOR_CALL memberTypeDisplayName(Symbol type, char* buffer, int32_t maxLength) = 0;

protected:
    ~HostPlayer() = default;
};

}  // namespace pellumor
