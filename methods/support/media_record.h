// A media record on its way from a get operation to a set operation.
#pragma once

#include "script/script_instance.h"

namespace pellumor::methods {

// Media data that a get operation put into the record is the method's until a set operation
// takes it over; whatever no set operation took is released with releaseMedia when the record
// ends, exactly once. Each step is made only after the one before it succeeded: a record whose
// description or get failed goes to no further operation.
class MediaRecord {
public:
    explicit MediaRecord(ScriptInstance& self) : self_(self) {}
    ~MediaRecord() { release(); }
    MediaRecord(const MediaRecord&) = delete;
    MediaRecord& operator=(const MediaRecord&) = delete;

    // Names the media by the text of its label and format (newMediaInfo, 0 for the two further
    // values); a text that gives no symbol gives 0, which names no media. data is null for a
    // get operation to fill, or a handle of the caller's that a set operation is to take.
    Result describe(const char* label, const char* format, void* data = nullptr);
    // The same with symbols already made.
    Result describe(Symbol label, Symbol format, void* data = nullptr);

    // Runs a get operation on the described record. Its data is kept (and later released) only
    // when the operation succeeded: a failed get's output is the host's.
    template <class Get>
    Result get(Get operation) {
        MediaInfo filled = record_;
        const Result result = operation(&filled);
        if (result == kOk) {
            record_ = filled;
            holdsData_ = true;
        }
        return result;
    }

    // Hands the record to a set operation, which takes its data over whatever it answers.
    template <class Set>
    Result handOver(Set operation) {
        holdsData_ = false;
        return operation(&record_);
    }

    // The data that a get operation filled in, null when none is held.
    void* data() const { return holdsData_ ? record_.mediaData : nullptr; }

    // Gives back the data of a get now, if any is held.
    void release();

private:
    ScriptInstance& self_;
    MediaInfo record_ = {};
    bool holdsData_ = false;
};

}  // namespace pellumor::methods
