// The host operations the module called, in order, with their key arguments and their
// answers. Whoever reads the trace asks for it: the entries are kept (tests read them back)
// or handed as they happen to a listener (pellumor-run prints them), or both, or neither, so
// that a host nobody reads keeps nothing per call. The operations still open are always
// known: their answers are checked, the last begun first, on the fly.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "host/abi.h"

namespace refhost {

struct TraceEntry {
    std::string op;      // "HostMovie.getCast"
    std::string detail;  // "2"
    // Until the operation answers it is open; what it ran meanwhile (a hook, a handler calling
    // the module back) follows it in the trace, nested in it.
    bool answered = false;
    // The result code it answered; false for an operation that answers none (addRef, release,
    // a count, an address).
    bool hasCode = false;
    pellumor::Result code = 0;
    // Without a code, what it answered where that says something: a count, a size, or "null"
    // for an address or handle it could not give.
    std::string value;
    // The operations open when it began.
    size_t depth = 0;
    // Once answered, of a kept entry: the entries kept by then, itself and those nested in it
    // included.
    size_t end = 0;
    // Its number among every operation recorded, from 1, kept or not.
    size_t sequence = 0;
    // When it began and when it answered, in real time (a trace viewer's time line); taken
    // only while someone reads the trace.
    std::chrono::steady_clock::time_point began{};
    std::chrono::steady_clock::time_point answeredAt{};
};

// Told of each operation as it happens: began when it begins, answered when it answers (an
// operation left open is answered, without a code, when the one it began in answers). An
// operation that answers no code and runs nothing is begun and answered at once.
class TraceListener {
public:
    virtual void began(const TraceEntry& entry) = 0;
    virtual void answered(const TraceEntry& entry) = 0;

protected:
    ~TraceListener() = default;
};

class Trace {
public:
    Trace();

    // An operation that answers no code and runs nothing meanwhile: recorded answered.
    void record(std::string op, std::string detail);
    // An operation of owner begins; answer closes it.
    void begin(std::string op, std::string detail, const void* owner);
    // The innermost open operation answers. Every operation must answer, the last begun first,
    // so owner must be the innermost open one's: otherwise the answer says what was left open
    // (a finding of the host), and empty when all is well.
    std::string answer(const void* owner, pellumor::Result code) { return close(owner, true, code, {}); }
    std::string answerWithoutCode(const void* owner, std::string value = {}) {
        return close(owner, false, 0, std::move(value));
    }
    // Operations begun and not answered yet, innermost last.
    std::vector<std::string> open() const;
    size_t openCount() const { return open_.size(); }
    // Closes, without a code and innermost first, the operations open beyond the first depth
    // (an operation that ran out of memory and could not answer them).
    void unwindTo(size_t depth);
    // Whether the innermost open operation is owner's.
    bool innermostIs(const void* owner) const { return !open_.empty() && open_.back().owner == owner; }

    // Whether entries are kept for entries(), count(), ops() and lines(); not keeping them
    // forgets those kept so far. A trace keeps them when the process asked for that
    // (keepEntriesByDefault: the test programs do), else when its host asks.
    void keepEntries(bool keep);
    static void keepEntriesByDefault(bool keep);
    bool keepsEntries() const { return keep_; }
    // One listener at a time; null for none. It must outlive its time as the listener.
    void listen(TraceListener* listener) { listener_ = listener; }
    // Whether anyone reads what is recorded: else details need not be built.
    bool read() const { return keep_ || listener_ != nullptr; }
    // When the trace began: no operation began before.
    std::chrono::steady_clock::time_point started() const { return started_; }
    // Operations recorded so far, kept or not.
    size_t recorded() const { return recorded_; }
    // The first operations since markFailures() that answered a code other than ok (at most
    // kFailuresKept), whoever reads the trace (their details only when someone does): what a
    // failure's message names.
    struct Failure {
        std::string op;
        std::string detail;
        pellumor::Result code = 0;
        size_t sequence = 0;
    };
    static constexpr size_t kFailuresKept = 8;
    void markFailures() { failures_.clear(); }
    const std::vector<Failure>& failures() const { return failures_; }

    // Forgets the entries kept so far; operations still open answer all the same.
    void clear();
    const std::vector<TraceEntry>& entries() const { return entries_; }
    int count(const std::string& op) const;
    // The operations alone, optionally only those whose name starts with prefix.
    std::vector<std::string> ops(const std::string& prefix = {}) const;
    // "op detail" lines, optionally only those whose operation starts with prefix.
    std::vector<std::string> lines(const std::string& prefix = {}) const;

private:
    struct Open {
        const void* owner;
        TraceEntry entry;
        size_t kept;  // its place in entries_, or kForgotten
    };
    static constexpr size_t kForgotten = static_cast<size_t>(-1);
    TraceEntry& start(std::string op, std::string detail);
    void tell(void (TraceListener::*event)(const TraceEntry&), const TraceEntry& e);
    void finish(Open& o, std::chrono::steady_clock::time_point now);
    std::string close(const void* owner, bool hasCode, pellumor::Result code, std::string value);

    std::vector<TraceEntry> entries_;
    std::vector<Open> open_;
    bool keep_;
    TraceListener* listener_ = nullptr;
    size_t recorded_ = 0;
    std::vector<Failure> failures_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace refhost
