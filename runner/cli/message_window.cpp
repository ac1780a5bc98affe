#include "runner/cli/message_window.h"

#include <cstdio>
#include <string>

#include "runner/language/parser.h"
#include "runner/language/value.h"

namespace runner {

namespace {

#if defined(_WIN32)
constexpr char kEndOfInput[] = "Ctrl-Z, Enter";
#else
constexpr char kEndOfInput[] = "Ctrl-D";
#endif

// "quit" alone on a line, in any case, with blanks around it and a comment after it.
bool isQuit(const std::string& line) {
    const std::string code = line.substr(0, line.find("--"));
    const size_t first = code.find_first_not_of(" \t\r");
    if (first == std::string::npos) return false;
    const size_t last = code.find_last_not_of(" \t\r");
    return fold(code.substr(first, last - first + 1)) == "quit";
}

// The next line into `line`, at most `most` characters of it: the rest of a longer line is
// read and dropped, and `cut` says so. False at the input's end.
bool readLine(std::istream& input, std::string& line, size_t most, bool& cut) {
    line.clear();
    cut = false;
    std::streambuf* in = input.rdbuf();
    bool any = false;
    for (int c = in->sbumpc(); c != std::char_traits<char>::eof(); c = in->sbumpc()) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < most) line += static_cast<char>(c);
        else cut = true;
    }
    input.setstate(std::ios::eofbit);
    return any;
}

}  // namespace

int runMessageWindow(Interpreter& in, XtraHost& host, std::istream& input, bool terminal) {
    std::string pending;
    std::string line;
    int lineNumber = 0;
    int firstLine = 1;
    bool failed = false;
    auto ask = [&](const char* text) {
        if (!terminal) return;
        std::fputs(text, stdout);
        std::fflush(stdout);
    };
    auto show = [&](const ScriptError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", e.where(host.fileName).c_str());
        failed = true;
    };
    if (terminal)
        std::printf("pellumor-run message window: type quit (or %s) to leave; the language is in docs/language.md\n",
                    kEndOfInput);
    ask("> ");
    bool cut = false;
    // A line is a text of the language's: one longer than its bound is refused, never held.
    const size_t most = in.limits().maxText;
    while (readLine(input, line, most, cut)) {
        ++lineNumber;
        if (cut) {
            show(ScriptError(ScriptError::Kind::Limit, Position{lineNumber, 1},
                             "a line longer than " + std::to_string(most) + " characters"));
            pending.clear();
            ask("> ");
            continue;
        }
        if (pending.empty()) {
            if (isQuit(line)) return failed ? 1 : 0;
            firstLine = lineNumber;
        }
        pending += line + "\n";
        Script script;
        try {
            // Counted in the window's lines: a handler keeps the places of the lines it came on.
            script = parseScript(pending, Position{firstLine, 1});
        } catch (const ScriptError& e) {
            if (e.kind() == ScriptError::Kind::Incomplete) {
                ask(". ");
                continue;
            }
            show(e);
            pending.clear();
            ask("> ");
            continue;
        }
        pending.clear();
        try {
            in.load(std::move(script));
            host.bindHandlersOf(in.lastScript());
            in.resetSteps();
            in.runTopLevel(in.lastScript().topLevel);
        } catch (const ScriptError& e) {
            if (e.kind() != ScriptError::Kind::Halt) show(e);  // halt ends the line, no error
        }
        in.forgetLastScriptIfBare();
        ask("> ");
    }
    if (terminal) std::fputs("\n", stdout);
    if (!pending.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: the input ended inside an unfinished handler or block\n", host.fileName.c_str());
        return 1;
    }
    return failed ? 1 : 0;
}

}  // namespace runner
