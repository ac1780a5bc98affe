#include "refhost/core/trace.h"

namespace refhost {

void Trace::record(std::string op, std::string detail) {
    TraceEntry e;
    e.op = std::move(op);
    e.detail = std::move(detail);
    e.answered = true;
    e.depth = open_.size();
    e.end = entries_.size() + 1;
    e.began = e.answeredAt = std::chrono::steady_clock::now();
    entries_.push_back(std::move(e));
}

void Trace::begin(std::string op, std::string detail, const void* owner) {
    open_.push_back({owner, op, entries_.size()});
    TraceEntry e;
    e.op = std::move(op);
    e.detail = std::move(detail);
    e.depth = open_.size() - 1;
    e.began = std::chrono::steady_clock::now();
    entries_.push_back(std::move(e));
}

std::string Trace::close(const void* owner, bool hasCode, pellumor::Result code, std::string value) {
    size_t at = open_.size();
    while (at > 0 && open_[at - 1].owner != owner) --at;
    if (at == 0) return "an operation answered, but none of its object's is open";
    std::string finding;
    const auto now = std::chrono::steady_clock::now();
    // Whatever began inside it and is still open never answered: closed here without a code,
    // so that the trace nests as it ran.
    while (open_.size() > at) {
        const Open& left = open_.back();
        if (finding.empty())
            finding = open_[at - 1].op + " answered while " + left.op + ", which began inside it, had not answered";
        if (left.entry != kForgotten) {
            entries_[left.entry].answered = true;
            entries_[left.entry].end = entries_.size();
            entries_[left.entry].answeredAt = now;
        }
        open_.pop_back();
    }
    if (open_.back().entry != kForgotten) {
        TraceEntry& e = entries_[open_.back().entry];
        e.answered = true;
        e.hasCode = hasCode;
        e.code = code;
        e.value = std::move(value);
        e.end = entries_.size();
        e.answeredAt = now;
    }
    open_.pop_back();
    return finding;
}

std::vector<std::string> Trace::open() const {
    std::vector<std::string> out;
    for (const Open& o : open_) out.push_back(o.op);
    return out;
}

void Trace::clear() {
    entries_.clear();
    for (Open& o : open_) o.entry = kForgotten;
}

int Trace::count(const std::string& op) const {
    int n = 0;
    for (const TraceEntry& e : entries_) n += e.op == op ? 1 : 0;
    return n;
}

std::vector<std::string> Trace::ops(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const TraceEntry& e : entries_)
        if (e.op.compare(0, prefix.size(), prefix) == 0) out.push_back(e.op);
    return out;
}

std::vector<std::string> Trace::lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const TraceEntry& e : entries_)
        if (e.op.compare(0, prefix.size(), prefix) == 0) out.push_back(e.detail.empty() ? e.op : e.op + " " + e.detail);
    return out;
}

}  // namespace refhost
