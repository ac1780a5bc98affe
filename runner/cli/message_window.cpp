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
    while (std::getline(input, line)) {
        ++lineNumber;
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
