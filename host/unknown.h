// The three operations that begin every interface, host's and module's alike.
#pragma once

#include "host/abi.h"

namespace pellumor {

// An interface is an object whose first word points to its operations table; the
// pure virtual functions below, in this order, with no virtual destructor, give
// that layout on both targets.
class Unknown {
public:
    // On success *out holds a new reference that the caller releases.
    virtual Result PELLUMOR_CALL query(const Guid* iid, void** out) = 0;
    // Both return the new count.
    virtual int32_t PELLUMOR_CALL addRef() = 0;
    virtual int32_t PELLUMOR_CALL release() = 0;

protected:
    ~Unknown() = default;
};

}  // namespace pellumor
