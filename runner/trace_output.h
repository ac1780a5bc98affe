// --trace and --trace-json: every host operation the library calls, in order, with its
// answer, nested inside the script call that led to it (a handler the library calls shows
// inside the operation and the call that ran it, and what it calls inside it again).
#pragma once

#include <chrono>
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
    // Writes the operations recorded since the last look, at the current depth: one that
    // answered at once on one line with its answer, one that ran something meanwhile on a line
    // of its own, what it ran nested below it, and its answer when it comes.
    void flush();
    // Chrome trace events ("traceEvents"): calls as begin/end pairs, operations as complete
    // events; "ts" and "dur" in microseconds of real time since the trace began (the format's
    // unit, to the nanosecond), each operation's number in the host's trace (from 1, in the
    // order --trace lists them) as its "seq" argument.
    bool writeJson(const std::string& path, std::string* error) const;

private:
    using Clock = std::chrono::steady_clock;
    struct Event {
        char phase;  // B, E, X
        std::string name;
        std::string detail;
        Clock::time_point at;
        Clock::duration duration{};  // X: until the operation answered
        std::string answer;          // X: what it answered, as the text shows it
        size_t sequence = 0;         // X: the operation's number in the host's trace, from 1
    };
    void line(const std::string& text);
    // Closes the operations written open that had answered before entry `before` began.
    void closeAnswered(size_t before);

    const refhost::Trace& trace_;
    std::FILE* text_;
    bool json_;
    size_t seen_ = 0;
    int depth_ = 0;
    Clock::time_point start_ = Clock::now();
    std::vector<Event> events_;
    std::vector<std::string> open_;
    // Operations written open, innermost last: the entry and its event.
    struct OpenOperation {
        size_t entry;
        size_t event;
    };
    std::vector<OpenOperation> openOperations_;
};

}  // namespace runner
