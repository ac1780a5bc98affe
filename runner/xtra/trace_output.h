// --trace and --trace-json: every host operation the library calls, in order, with its
// answer, nested inside the script call that led to it (a handler the library calls shows
// inside the operation and the call that ran it, and what it calls inside it again). Both are
// written as the operations happen: nothing is kept per operation but those still open.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "refhost/core/trace.h"
#include "runner/xtra/trace_json.h"

namespace runner {

class TraceOutput final : private refhost::TraceListener {
public:
    // text: where the nested text goes (null: none); json: the events' file (null: none),
    // already open.
    TraceOutput(refhost::Trace& trace, std::FILE* text, TraceJsonFile* json = nullptr);
    ~TraceOutput();
    TraceOutput(const TraceOutput&) = delete;
    TraceOutput& operator=(const TraceOutput&) = delete;

    bool active() const { return text_ != nullptr || json_ != nullptr; }
    // A script call, a handler run or a step of the runner's own (register, new).
    void begin(const std::string& label);
    void end(const std::string& outcome);
    // Chrome trace events ("traceEvents"): calls as begin/end pairs, operations as complete
    // events; "ts" and "dur" in microseconds of real time since the trace began (the format's
    // unit, to the nanosecond), each operation's number in the host's trace (from 1, in the
    // order --trace lists them) as its "seq" argument. Puts the file in place; false and
    // *error when it could not be written whole.
    bool finishJson(std::string* error);

private:
    using Clock = std::chrono::steady_clock;
    // An operation is written when it answers (one line with its answer) or, when something
    // comes first, on a line of its own with what it ran nested below it.
    void began(const refhost::TraceEntry& entry) override;
    void answered(const refhost::TraceEntry& entry) override;
    void writePendingOpen();
    void line(const std::string& text);
    double micros(Clock::time_point at) const;

    refhost::Trace& trace_;
    std::FILE* text_;
    TraceJsonFile* json_;
    int depth_ = 0;
    // The operation begun and not written yet.
    bool pending_ = false;
    refhost::TraceEntry pendingEntry_;
    // Operations written open, innermost last: their number and their event's place.
    struct OpenOperation {
        size_t sequence;
        int64_t event;
    };
    std::vector<OpenOperation> openOperations_;
    std::vector<std::string> calls_;
};

}  // namespace runner
