// --trace-json as it happens: each event is written when it is known, so that a long run
// holds no events in memory. The file is written under a new name beside the target and put
// in its place only when whole; an operation that runs something meanwhile (a handler the
// library calls) is written when it begins, with room for its duration and answer, which are
// filled in when it answers, so that the events stay in the order they began.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "runner/files/replacing_file.h"

namespace runner {

class TraceJsonFile {
public:
    TraceJsonFile() = default;
    TraceJsonFile(const TraceJsonFile&) = delete;
    TraceJsonFile& operator=(const TraceJsonFile&) = delete;

    // Starts the new file for path, which must name a plain file or nothing yet (a link is
    // followed); false and *reason otherwise.
    bool open(const std::string& path, std::string* reason);
    bool isOpen() const { return file_ != nullptr; }
    // The bytes the file may take (--max-output): past them no event is written, and
    // reachedBound() says so; the document ends whole all the same.
    void limit(int64_t bytes) { maxBytes_ = bytes; }
    bool reachedBound() const { return full_; }
    int64_t bound() const { return maxBytes_; }

    // A call's begin (phase 'B') or end ('E', with its outcome); ts in microseconds.
    void call(char phase, const std::string& name, const std::string& outcome, double ts);
    // An operation that answered: a complete event.
    void operation(const std::string& name, const std::string& detail, size_t sequence, double ts, double duration,
                   const std::string& answer);
    // An operation that has not answered yet: its place, for answered.
    int64_t begun(const std::string& name, const std::string& detail, size_t sequence, double ts);
    void answered(int64_t place, double duration, const std::string& answer);

    // Ends the document and puts it in place of the target; false and *error when anything
    // could not be written, and then no file is left beside the target.
    bool commit(std::string* error);

private:
    bool room();
    void put(const std::string& text);
    void head(const std::string& name, const std::string& detail, size_t sequence, double ts);
    std::string tail(double duration, const std::string& answer) const;
    void separate();

    ReplacingFile out_;
    std::FILE* file_ = nullptr;
    bool first_ = true;
    int64_t maxBytes_ = INT64_MAX;
    int64_t written_ = 0;
    bool full_ = false;
};

}  // namespace runner
