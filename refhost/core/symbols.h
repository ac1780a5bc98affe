// Symbols: case-insensitive names, spelled back as first used.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/abi.h"

namespace refhost {

class SymbolTable {
public:
    pellumor::Symbol intern(const std::string& text);
    // 0 when no symbol of that name was made.
    pellumor::Symbol find(const std::string& text) const;
    bool known(pellumor::Symbol symbol) const;
    const std::string& name(pellumor::Symbol symbol) const;

private:
    std::map<std::string, pellumor::Symbol> byFolded_;
    std::vector<std::string> names_;  // symbol n is names_[n - 1]
};

std::string foldCase(const std::string& text);

}  // namespace refhost
