// --trace and --trace-json: every host operation the library calls, in order, nested inside
// the script call that led to it (a handler the library calls shows inside that call, and
// what it calls inside it again).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "refhost/core/trace.h"

namespace runner {

class TraceOutput {
public:
    // text: where the nested text goes (null: none); json: whether events are kept for
    // writeJson.
    TraceOutput(const refhost::Trace& trace, std::FILE* text, bool json);

    bool active() const { return text_ != nullptr || json_; }
    // A script call, a handler run or a step of the runner's own (register, new).
    void begin(const std::string& label);
    void end(const std::string& outcome);
    // Writes the operations recorded since the last look, at the current depth.
    void flush();
    // Chrome trace events ("traceEvents"): calls as begin/end pairs, operations as complete
    // events of one tick; ticks count events, not time, so the file is the same every run.
    bool writeJson(const std::string& path, std::string* error) const;

private:
    struct Event {
        char phase;  // B, E, X
        std::string name;
        std::string detail;
        long tick;
    };
    void line(const std::string& text);

    const refhost::Trace& trace_;
    std::FILE* text_;
    bool json_;
    size_t seen_ = 0;
    int depth_ = 0;
    long tick_ = 0;
    std::vector<Event> events_;
    std::vector<std::string> open_;
};

}  // namespace runner
