#include "methods/methods.h"
#include "methods/support/host_text.h"
#include "methods/support/put_output.h"

namespace pellumor::methods {
namespace {
constexpr int32_t kInfoStringCount = 7;
constexpr int32_t kInfoSize = 256;
constexpr int32_t kInfoLimit = 255;
}  // namespace

// Writes the application's seven information strings to the host's output, one each, in
// index order. A string the host does not give is written as empty text.
Result dumpAppInfo(ScriptInstance& self) {
    for (int32_t index = 0; index < kInfoStringCount; ++index) {
        char info[kInfoSize];
        hostText(info, kInfoLimit,
                 [&](char* out, int32_t limit) { return self.appInfo->getInfoString(index, out, limit); });
        OwnedValue text(self.values);
        text.make([&](ScriptValue* out) { return self.values->fromString(info, out); });
        putValue(self, lookUpPut(self), text);
    }
    return kOk;
}

}  // namespace pellumor::methods
