// Reads the message table a library registered ("msgTable"): which methods its Xtra offers,
// with the selector each line gives and the arguments it declares. The runner dispatches by
// this table alone.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace runner {

struct MethodEntry {
    std::string name;      // as the table spells it
    std::string folded;    // without regard to case, for lookups; made from name when empty
    int32_t selector = 0;  // 1-based position among the method lines
    // "object me" first: called on an object. Otherwise a global handler ("* name").
    bool instance = true;
    // The declared arguments after "object me", as "type name".
    std::vector<std::pair<std::string, std::string>> arguments;
    // A final "*": any number of further arguments.
    bool variadic = false;
};

struct MessageTable {
    std::string xtraName;
    std::vector<MethodEntry> methods;
    // The entry of a method by name, without regard to case; null when none.
    const MethodEntry* find(const std::string& name) const;
};

struct TableError {
    int line = 0;  // 1-based; 0 when there is no error
    std::string message;
};

// Parses text into table; on a line it cannot read, fills error and returns false.
bool parseMessageTable(const std::string& text, MessageTable& table, TableError& error);

}  // namespace runner
