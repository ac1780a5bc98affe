/*
 * Numbers names from 1 in order of first use. The folded spelling is the map's key, so "Go" and
 * "GO" share a number, and name() gives back the spelling that came first.
 */
#include "refhost/core/symbols.h"

#include <cctype>

namespace refhost {

std::string foldCase(const std::string& text) {
    std::string folded = text;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

pellumor::Symbol SymbolTable::intern(const std::string& text) {
    const std::string folded = foldCase(text);
    auto it = byFolded_.find(folded);
    if (it != byFolded_.end()) return it->second;
    names_.push_back(text);
    // Taken after the push: the first name gets 1, which leaves 0 for find() to mean none.
    const auto symbol = static_cast<pellumor::Symbol>(names_.size());
    byFolded_.emplace(folded, symbol);
    return symbol;
}

pellumor::Symbol SymbolTable::find(const std::string& text) const {
    auto it = byFolded_.find(foldCase(text));
    return it == byFolded_.end() ? 0 : it->second;
}

bool SymbolTable::known(pellumor::Symbol symbol) const {
    return symbol >= 1 && static_cast<size_t>(symbol) <= names_.size();
}

const std::string& SymbolTable::name(pellumor::Symbol symbol) const {
    // Static because the returned reference must outlive the call.
    static const std::string none;
    return known(symbol) ? names_[static_cast<size_t>(symbol) - 1] : none;
}

}  // namespace refhost
