// The ordered list of host operations the module called, with their key arguments.
#pragma once

#include <string>
#include <vector>

namespace refhost {

struct TraceEntry {
    std::string op;      // "HostMovie.getCast"
    std::string detail;  // "2"
};

class Trace {
public:
    void record(std::string op, std::string detail) { entries_.push_back({std::move(op), std::move(detail)}); }
    void clear() { entries_.clear(); }
    const std::vector<TraceEntry>& entries() const { return entries_; }
    int count(const std::string& op) const;
    // The operations alone, optionally only those whose name starts with prefix.
    std::vector<std::string> ops(const std::string& prefix = {}) const;
    // "op detail" lines, optionally only those whose operation starts with prefix.
    std::vector<std::string> lines(const std::string& prefix = {}) const;

private:
    std::vector<TraceEntry> entries_;
};

}  // namespace refhost
