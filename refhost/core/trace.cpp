#include "refhost/core/trace.h"

namespace refhost {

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
