#include "runner/trace_output.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace runner {

TraceOutput::TraceOutput(const refhost::Trace& trace, std::FILE* text, bool json)
    : trace_(trace), text_(text), json_(json) {}

void TraceOutput::line(const std::string& text) {
    if (text_ == nullptr) return;
    std::fprintf(text_, "%s%s\n", std::string(static_cast<size_t>(depth_) * 2, ' ').c_str(), text.c_str());
}

void TraceOutput::flush() {
    const auto& entries = trace_.entries();
    for (; seen_ < entries.size(); ++seen_) {
        const refhost::TraceEntry& e = entries[seen_];
        line(e.detail.empty() ? e.op : e.op + " " + e.detail);
        if (json_) events_.push_back({'X', e.op, e.detail, tick_++});
    }
}

void TraceOutput::begin(const std::string& label) {
    if (!active()) return;
    flush();
    line(label);
    if (json_) events_.push_back({'B', label, "", tick_++});
    open_.push_back(label);
    ++depth_;
}

void TraceOutput::end(const std::string& outcome) {
    if (!active()) return;
    flush();
    line("=> " + outcome);
    if (depth_ > 0) --depth_;
    if (json_) events_.push_back({'E', open_.empty() ? "" : open_.back(), outcome, tick_++});
    if (!open_.empty()) open_.pop_back();
}

bool TraceOutput::writeJson(const std::string& path, std::string* error) const {
    nlohmann::json events = nlohmann::json::array();
    for (const Event& e : events_) {
        nlohmann::json event = {{"name", e.name}, {"ph", std::string(1, e.phase)}, {"ts", e.tick}, {"pid", 1}, {"tid", 1}};
        if (e.phase == 'X') {
            event["dur"] = 1;
            event["cat"] = "host";
            if (!e.detail.empty()) event["args"] = {{"detail", e.detail}};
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
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return *error = "cannot write " + path, false;
        // Texts the module passed may hold any bytes: replace what is no UTF-8.
        out << document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        if (!out.good()) return *error = "cannot write " + path, false;
    }
    std::remove(path.c_str());
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return *error = "cannot write " + path, false;
    }
    return true;
}

}  // namespace runner
