/*
 * Turns the host's recorded operations and the runner's own calls into one nested account, as
 * indented text, as Chrome trace events, or both. Operations are not announced as they happen:
 * each begin, end or flush catches up with the host's trace from the last entry seen. An operation
 * found unanswered is written open and indents what follows until its answer turns up. The text
 * goes out at once, while the events stay in memory until writeJson puts them in a file.
 */
#include "runner/trace_output.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "runner/result_names.h"

namespace runner {

// The trace is kept by reference and read at every flush, so it must outlive this object.
TraceOutput::TraceOutput(const refhost::Trace& trace, std::FILE* text, bool json)
    : trace_(trace), text_(text), json_(json) {}

void TraceOutput::line(const std::string& text) {
    if (text_ == nullptr) return;
    std::fprintf(text_, "%s%s\n", std::string(static_cast<size_t>(depth_) * 2, ' ').c_str(), text.c_str());
}

namespace {

// Microseconds, to the nanosecond: many operations take less than one.
double micros(std::chrono::steady_clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) / 1000.0;
}

// "ok", "0x8004A003 (not found)", a count for an operation that answers one, or empty.
std::string answerOf(const refhost::TraceEntry& e) { return e.hasCode ? describeAnswer(e.code) : e.value; }

}  // namespace

// Goes from the innermost open operation outwards and stops at the first that has not answered by
// then, since those around it cannot have answered earlier. An entry's end is the trace's length
// when it answered: entry 3 that ran entries 4 and 5 has end 6, so it is closed just before entry
// 6 is written.
void TraceOutput::closeAnswered(size_t before) {
    const auto& entries = trace_.entries();
    while (!openOperations_.empty()) {
        const OpenOperation o = openOperations_.back();
        const refhost::TraceEntry& e = entries[o.entry];
        if (!e.answered || e.end > before) return;
        openOperations_.pop_back();
        const std::string answer = answerOf(e);
        line("=> " + (answer.empty() ? std::string("done") : answer));
        if (depth_ > 0) --depth_;
        if (json_) {
            // The event was stored when the operation was opened, so its duration and answer are
            // put in by index now.
            events_[o.event].duration = e.answeredAt - e.began;
            events_[o.event].answer = answer;
        }
    }
}

void TraceOutput::flush() {
    const auto& entries = trace_.entries();
    for (; seen_ < entries.size(); ++seen_) {
        // Closing comes before writing, so that this entry is indented under the operations still
        // running and no others.
        closeAnswered(seen_);
        const refhost::TraceEntry& e = entries[seen_];
        const std::string head = e.detail.empty() ? e.op : e.op + " " + e.detail;
        // Answered with nothing recorded since, and nothing written meanwhile (a flush then
        // would have found it open): one line.
        const bool atOnce = e.answered && e.end == seen_ + 1;
        const std::string answer = atOnce ? answerOf(e) : std::string();
        line(answer.empty() ? head : head + " => " + answer);
        if (json_) events_.push_back({'X', e.op, e.detail, e.began, e.answeredAt - e.began, answer, seen_ + 1});
        if (!atOnce) {
            // The event index means something only with json_ on, and closeAnswered reads it only
            // then.
            openOperations_.push_back({seen_, events_.size() - 1});
            ++depth_;
        }
    }
    // Operations that answered after the last entry have no later entry to close them.
    closeAnswered(entries.size());
}

void TraceOutput::begin(const std::string& label) {
    if (!active()) return;
    // What the host did before this call must be written first, at the outer depth.
    flush();
    line(label);
    if (json_) events_.push_back({'B', label, "", Clock::now(), {}, "", 0});
    open_.push_back(label);
    ++depth_;
}

void TraceOutput::end(const std::string& outcome) {
    if (!active()) return;
    flush();
    line("=> " + outcome);
    if (depth_ > 0) --depth_;
    // The caller passes only the outcome, so the name that pairs this event with its begin comes
    // from open_.
    if (json_) events_.push_back({'E', open_.empty() ? "" : open_.back(), outcome, Clock::now(), {}, "", 0});
    if (!open_.empty()) open_.pop_back();
}

bool TraceOutput::writeJson(const std::string& path, std::string* error) const {
    // Operations of the host's making may have begun before this output did.
    Clock::time_point start = start_;
    for (const Event& e : events_) start = std::min(start, e.at);
    nlohmann::json events = nlohmann::json::array();
    for (const Event& e : events_) {
        nlohmann::json event = {
            {"name", e.name}, {"ph", std::string(1, e.phase)}, {"ts", micros(e.at - start)}, {"pid", 1}, {"tid", 1}};
        if (e.phase == 'X') {
            event["cat"] = "host";
            event["dur"] = micros(e.duration);
            nlohmann::json args = {{"seq", e.sequence}};
            if (!e.detail.empty()) args["detail"] = e.detail;
            if (!e.answer.empty()) args["answer"] = e.answer;
            event["args"] = std::move(args);
        } else {
            event["cat"] = "script";
            if (e.phase == 'E') event["args"] = {{"outcome", e.detail}};
        }
        events.push_back(std::move(event));
    }
    const nlohmann::json document = {{"traceEvents", events}, {"displayTimeUnit", "ns"}};
    // Written whole to a temporary name, then moved over the target: never half a file.
    const std::string temporary = path + ".partial";
    {
        // The enclosing block closes the stream before the rename, which Windows refuses for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return *error = "cannot write " + path, false;
        // Texts the module passed may hold any bytes: replace what is no UTF-8.
        out << document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        if (!out.good()) return *error = "cannot write " + path, false;
    }
    // On Windows rename fails when the target exists, so the old file goes first.
    std::remove(path.c_str());
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return *error = "cannot write " + path, false;
    }
    return true;
}

}  // namespace runner
