/*
 * Keeps the running operations as a stack: start pushes one, finish stamps its answer, and the
 * caller then pops it. A kept operation also has a copy in entries_, made at its start so that the
 * order is that of beginning, and replaced by the finished entry when it answers. The clock is
 * read only while someone reads the trace.
 */
#include "refhost/core/trace.h"

#include <new>

namespace refhost {

using Clock = std::chrono::steady_clock;

namespace {
bool keptByDefault = false;
}  // namespace

void Trace::keepEntriesByDefault(bool keep) { keptByDefault = keep; }

Trace::Trace() : keep_(keptByDefault), started_(Clock::now()) {}

TraceEntry& Trace::start(std::string op, std::string detail) {
    Open& o = open_.emplace_back();
    o.owner = nullptr;
    o.kept = kForgotten;
    TraceEntry& e = o.entry;
    e.op = std::move(op);
    e.detail = std::move(detail);
    // The entry is already on the stack, so the outermost operation gets depth 0.
    e.depth = open_.size() - 1;
    e.sequence = ++recorded_;
    if (read()) e.began = Clock::now();
    if (keep_) {
        // An index, since a pointer into entries_ would not survive its growth.
        o.kept = entries_.size();
        entries_.push_back(e);
    }
    tell(&TraceListener::began, e);
    return e;
}

// An operation that did its work answers all the same when the listener runs out of memory
// meanwhile: that costs the listener its line, not the operation its effect.
void Trace::tell(void (TraceListener::*event)(const TraceEntry&), const TraceEntry& e) {
    if (listener_ == nullptr) return;
    try {
        (listener_->*event)(e);
    } catch (const std::bad_alloc&) {
    }
}

// The open operation o answers with what its entry now says.
void Trace::finish(Open& o, Clock::time_point now) {
    TraceEntry& e = o.entry;
    e.answered = true;
    e.answeredAt = now;
    // With an operation kept at 0 and two nested in it at 1 and 2, end is 3: one past the last of
    // them.
    if (o.kept != kForgotten) e.end = entries_.size();
    // The listener must be told before the move below empties the entry.
    tell(&TraceListener::answered, e);
    // The open entry ends here: moved, not copied.
    if (o.kept != kForgotten) entries_[o.kept] = std::move(e);
}

void Trace::record(std::string op, std::string detail) {
    start(std::move(op), std::move(detail));
    // Passing its own start time makes the operation take no time and saves a second clock
    // reading.
    finish(open_.back(), open_.back().entry.began);
    open_.pop_back();
}

void Trace::begin(std::string op, std::string detail, const void* owner) {
    start(std::move(op), std::move(detail));
    open_.back().owner = owner;
}

std::string Trace::close(const void* owner, bool hasCode, pellumor::Result code, std::string value) {
    // The search runs from the innermost outward and leaves at one past the match. With A, B and C
    // open and A answering, at is 1: C and B are closed first, then A is the last one left.
    size_t at = open_.size();
    while (at > 0 && open_[at - 1].owner != owner) --at;
    if (at == 0) return "an operation answered, but none of its object's is open";
    std::string finding;
    const Clock::time_point now = read() ? Clock::now() : Clock::time_point{};
    // Whatever began inside it and is still open never answered: closed here without a code,
    // so that the trace nests as it ran.
    while (open_.size() > at) {
        // Only the innermost operation left open is named, though all of them are closed.
        if (finding.empty())
            finding = open_[at - 1].entry.op + " answered while " + open_.back().entry.op +
                      ", which began inside it, had not answered";
        finish(open_.back(), now);
        open_.pop_back();
    }
    TraceEntry& e = open_.back().entry;
    e.hasCode = hasCode;
    e.code = code;
    e.value = std::move(value);
    // Copied before finish, which may move the strings out of the entry.
    if (hasCode && code != 0 && failures_.size() < kFailuresKept) failures_.push_back({e.op, e.detail, code, e.sequence});
    finish(open_.back(), now);
    open_.pop_back();
    return finding;
}

void Trace::unwindTo(size_t depth) {
    const Clock::time_point now = read() ? Clock::now() : Clock::time_point{};
    // These entries keep hasCode false, which tells them from operations that answered by
    // themselves.
    while (open_.size() > depth) {
        finish(open_.back(), now);
        open_.pop_back();
    }
}

std::vector<std::string> Trace::open() const {
    std::vector<std::string> out;
    for (const Open& o : open_) out.push_back(o.entry.op);
    return out;
}

void Trace::keepEntries(bool keep) {
    keep_ = keep;
    if (!keep) {
        clear();
        entries_.shrink_to_fit();
    }
}

void Trace::clear() {
    entries_.clear();
    // Without this, an operation still open would later write its answer to an index that entries_
    // no longer has.
    for (Open& o : open_) o.kept = kForgotten;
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
