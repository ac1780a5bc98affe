/*
 * Turns the trace's began and answered callbacks, and the runner's own begin and end, into
 * indented text and JSON events. A new operation is first held in pendingEntry_, and whatever else
 * is to be written flushes it through writePendingOpen, which keeps the output in starting order.
 * Operations and calls share depth_, so a line that opens a level relies on its answer or end to
 * close it.
 */
#include "runner/xtra/trace_output.h"

#include "runner/xtra/result_names.h"

namespace runner {
namespace {

// "ok", "0x8004A003 (not found)", a count for an operation that answers one, or empty.
std::string answerOf(const refhost::TraceEntry& e) { return e.hasCode ? describeAnswer(e.code) : e.value; }

std::string headOf(const refhost::TraceEntry& e) { return e.detail.empty() ? e.op : e.op + " " + e.detail; }

}  // namespace

// A file that is not open counts as none, so json_ being set also means there is a file to write
// to.
TraceOutput::TraceOutput(refhost::Trace& trace, std::FILE* text, TraceJsonFile* json)
    : trace_(trace), text_(text), json_(json != nullptr && json->isOpen() ? json : nullptr) {
    if (active()) trace_.listen(this);
}

TraceOutput::~TraceOutput() {
    if (active()) trace_.listen(nullptr);
}

// Microseconds, to the nanosecond (many operations take less than one), from the host's
// trace's start, before which nothing began.
double TraceOutput::micros(Clock::time_point at) const {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(at - trace_.started()).count()) /
           1000.0;
}

void TraceOutput::line(const std::string& text) {
    if (text_ == nullptr) return;
    // The width pads an empty string: at depth 2 the text starts after four spaces.
    std::fprintf(text_, "%*s%s\n", depth_ * 2, "", text.c_str());
}

void TraceOutput::writePendingOpen() {
    if (!pending_) return;
    pending_ = false;
    line(headOf(pendingEntry_));
    // Without JSON the place is -1, but the operation is still pushed, since answered needs its
    // sequence to close the level.
    const int64_t event = json_ ? json_->begun(pendingEntry_.op, pendingEntry_.detail, pendingEntry_.sequence,
                                            micros(pendingEntry_.began))
                             : -1;
    openOperations_.push_back({pendingEntry_.sequence, event});
    ++depth_;
}

void TraceOutput::began(const refhost::TraceEntry& entry) {
    writePendingOpen();
    pending_ = true;
    pendingEntry_ = entry;
}

void TraceOutput::answered(const refhost::TraceEntry& entry) {
    const std::string answer = answerOf(entry);
    const double duration = micros(entry.answeredAt) - micros(entry.began);
    if (pending_ && pendingEntry_.sequence == entry.sequence) {
        // Answered with nothing in between: one line.
        pending_ = false;
        line(answer.empty() ? headOf(entry) : headOf(entry) + " => " + answer);
        if (json_) json_->operation(entry.op, entry.detail, entry.sequence, micros(entry.began), duration, answer);
        return;
    }
    writePendingOpen();
    if (openOperations_.empty() || openOperations_.back().sequence != entry.sequence) return;  // begun before this output
    line("=> " + (answer.empty() ? std::string("done") : answer));
    if (depth_ > 0) --depth_;
    if (json_) json_->answered(openOperations_.back().event, duration, answer);
    openOperations_.pop_back();
}

void TraceOutput::begin(const std::string& label) {
    if (!active()) return;
    writePendingOpen();
    line(label);
    if (json_) json_->call('B', label, {}, micros(Clock::now()));
    calls_.push_back(label);
    ++depth_;
}

void TraceOutput::end(const std::string& outcome) {
    if (!active()) return;
    writePendingOpen();
    line("=> " + outcome);
    if (depth_ > 0) --depth_;
    // end receives only the outcome, so the label comes from the innermost begin.
    if (json_) json_->call('E', calls_.empty() ? std::string() : calls_.back(), outcome, micros(Clock::now()));
    if (!calls_.empty()) calls_.pop_back();
}

bool TraceOutput::finishJson(std::string* error) {
    if (json_ == nullptr) return true;
    // An operation still pending needs its event in the file before commit. Clearing json_ then
    // keeps later answers out of the finished file, while text output goes on.
    writePendingOpen();
    TraceJsonFile* json = json_;
    trace_.listen(text_ != nullptr ? this : nullptr);
    json_ = nullptr;
    return json->commit(error);
}

}  // namespace runner
