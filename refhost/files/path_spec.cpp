/*
 * Stores a URL and its three integers only after both checks pass, so a refused call leaves the
 * earlier values in place.
 */
#include "refhost/files/path_spec.h"

#include "refhost/core/context.h"

namespace refhost {

pellumor::Result PathSpec::setUrlOp(const char* url, int32_t a, int32_t b, int32_t c) {
    // The detail is built before checkText runs, so a null or poisoned pointer becomes "?" instead
    // of being read.
    const bool readable = url != nullptr && !isPoisonText(url);
    const std::string detail = (readable ? std::string(url) : std::string("?")) + " " + std::to_string(a) + " " +
                               std::to_string(b) + " " + std::to_string(c);
    if (pellumor::Result r = enter("HostPathSpec.setUrl", detail)) return answer(r);
    if (!world().checkText(url, "HostPathSpec.setUrl")) return answer(ErrBadValue);
    url_ = url;
    hasUrl_ = true;
    flags[0] = a;
    flags[1] = b;
    flags[2] = c;
    return answer(pellumor::kOk);
}

}  // namespace refhost
