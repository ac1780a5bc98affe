/*
 * Prepares the record that get and handOver work on, and gives back data that a successful get
 * marked as held.
 */
#include "methods/support/media_record.h"

#include "methods/support/arguments.h"

namespace pellumor::methods {

Result MediaRecord::describe(const char* label, const char* format, void* data) {
    Symbol labelSymbol = 0;
    Symbol formatSymbol = 0;
    symbolFor(self_, label, &labelSymbol);
    symbolFor(self_, format, &formatSymbol);
    return describe(labelSymbol, formatSymbol, data);
}

Result MediaRecord::describe(Symbol label, Symbol format, void* data) {
    MediaInfo made = {};
    const Result result = self_.media->newMediaInfo(label, format, data, 0, 0, &made);
    if (result == kOk) record_ = made;
    return result;
}

void MediaRecord::release() {
    if (!holdsData_) return;
    // The flag falls before the call, so a second release, such as the destructor's, returns at
    // once.
    holdsData_ = false;
    self_.media->releaseMedia(&record_);
}

}  // namespace pellumor::methods
