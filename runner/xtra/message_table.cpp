/*
 * Parses the text of a message table line by line into methods with their selectors and declared
 * arguments, and looks methods up by name. Blank lines and comments are passed over, one line
 * names the Xtra, and the rest declare methods or global handlers. Parsing stops at the first line
 * it cannot read and reports its number. Selectors come from the order of the stored entries, so
 * whatever is stored or skipped here decides which number a later method gets.
 */
#include "runner/xtra/message_table.h"

#include <cctype>
#include <sstream>

#include "runner/language/value.h"

namespace runner {
namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The text before the line's comment.
std::string declaration(const std::string& line) {
    // A trailing comment goes too: "foo object me -- note" leaves "foo object me".
    const size_t dash = line.find("--");
    return trim(dash == std::string::npos ? line : line.substr(0, dash));
}

bool validName(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

}  // namespace

// The pointer leads into methods, so it holds only until that vector changes.
const MethodEntry* MessageTable::find(const std::string& name) const {
    // As the table spells it, most calls do: no folding. Names differ once folded, so the
    // entry is the one a folded lookup finds.
    for (const MethodEntry& m : methods)
        if (m.name == name) return &m;
    const std::string wanted = fold(name);
    for (const MethodEntry& m : methods)
        if ((m.folded.empty() ? fold(m.name) : m.folded) == wanted) return &m;
    return nullptr;
}

// The table is emptied first and filled as lines are read, so after a failure it holds the entries
// before the bad line and must not be used.
bool parseMessageTable(const std::string& text, MessageTable& table, TableError& error) {
    table = MessageTable{};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto bad = [&](const std::string& message) {
        error.line = number;
        error.message = message;
        return false;
    };
    while (std::getline(lines, line)) {
        // Skipped lines count as well, so that an error's line matches the text.
        ++number;
        const std::string trimmed = trim(line);
        if (trimmed.empty() || trimmed.rfind("--", 0) == 0) continue;  // a section comment
        const std::string decl = declaration(line);
        // A comment may stand on the first line, so the Xtra's line is also accepted later, as
        // long as no name is known.
        if (number == 1 || (table.xtraName.empty() && fold(decl).rfind("xtra ", 0) == 0)) {
            std::istringstream words(decl);
            std::string keyword, name;
            words >> keyword >> name;
            if (fold(keyword) != "xtra" || !validName(name)) return bad("the first line must be \"xtra <name>\"");
            table.xtraName = name;
            continue;
        }
        if (decl.rfind("*", 0) == 0) {
            const std::string name = trim(decl.substr(1));
            if (!validName(name)) return bad("a global handler line must be \"* <name>\"");
            MethodEntry m;
            m.name = name;
            m.folded = fold(name);
            m.instance = false;
            // Global handlers share one numbering with the methods: after "new", "foo" and "*
            // bar", foo has selector 1 and bar 2.
            m.selector = static_cast<int32_t>(table.methods.size()) + 1;
            table.methods.push_back(m);
            continue;
        }
        // name first, then "type name" pairs separated by commas.
        size_t nameEnd = 0;
        while (nameEnd < decl.size() && !std::isspace(static_cast<unsigned char>(decl[nameEnd]))) ++nameEnd;
        MethodEntry m;
        m.name = decl.substr(0, nameEnd);
        if (!validName(m.name)) return bad("a method line must begin with the method's name");
        std::vector<std::string> parts;
        std::istringstream rest(decl.substr(nameEnd));
        std::string part;
        while (std::getline(rest, part, ',')) parts.push_back(trim(part));
        if (parts.empty() || fold(parts[0]) != "object me") {
            // The constructor may leave out "object me"; either way it is not stored and uses up
            // no selector.
            if (fold(m.name) == "new") continue;
            return bad("the first argument of \"" + m.name + "\" must be \"object me\"");
        }
        if (fold(m.name) == "new") continue;  // the constructor: no selector
        // Part 0 is "object me", so i is also the argument's number in messages. "integer x, *"
        // after it gives one declared argument and sets variadic.
        for (size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "*") {
                if (i + 1 != parts.size()) return bad("\"*\" must be the last argument of \"" + m.name + "\"");
                m.variadic = true;
                continue;
            }
            std::istringstream pair(parts[i]);
            std::string type, name, extra;
            pair >> type >> name >> extra;
            // A missing name is read as empty and fails validName; a third word lands in extra.
            if (!validName(type) || !validName(name) || !extra.empty())
                return bad("argument " + std::to_string(i) + " of \"" + m.name + "\" must be \"<type> <name>\"");
            m.arguments.emplace_back(type, name);
        }
        // The lookup ignores case, so "Foo" after "foo" is refused too.
        if (table.find(m.name) != nullptr) return bad("\"" + m.name + "\" is declared twice");
        m.folded = fold(m.name);
        m.selector = static_cast<int32_t>(table.methods.size()) + 1;
        table.methods.push_back(m);
    }
    if (table.xtraName.empty()) {
        // The loop ended on the last line, but the missing name is reported at the first.
        number = 1;
        return bad("the table names no Xtra");
    }
    error = TableError{};
    return true;
}

}  // namespace runner
