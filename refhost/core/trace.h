// The ordered list of host operations the module called, with their key arguments and their
// answers.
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
    // Once answered: the entries recorded by then, itself and those nested in it included.
    size_t end = 0;
    // When it began and when it answered, in real time (a trace viewer's time line).
    std::chrono::steady_clock::time_point began{};
    std::chrono::steady_clock::time_point answeredAt{};
};

class Trace {
public:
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

    // Forgets the entries recorded so far; operations still open answer all the same.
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
        std::string op;
        size_t entry;  // kForgotten after clear()
    };
    static constexpr size_t kForgotten = static_cast<size_t>(-1);
    std::string close(const void* owner, bool hasCode, pellumor::Result code, std::string value);

    std::vector<TraceEntry> entries_;
    std::vector<Open> open_;
};

}  // namespace refhost
