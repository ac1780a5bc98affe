#include "runner/cli/message_window.h"

#include <cstdio>
#include <string>

#include "runner/cli/ctrl_c.h"
#include "runner/language/parser.h"
#include "runner/language/value.h"

namespace runner {

namespace {

using cli::LineInput;

#if defined(_WIN32)
constexpr char kEndOfInput[] = "Ctrl-Z, Enter";
#else
constexpr char kEndOfInput[] = "Ctrl-D";
#endif

bool isBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

// "quit" alone on a line, in any case, with blanks around it and a comment after it.
bool isQuit(const std::string& line) {
    const std::string code = line.substr(0, line.find("--"));
    const size_t first = code.find_first_not_of(" \t\r");
    if (first == std::string::npos) return false;
    const size_t last = code.find_last_not_of(" \t\r");
    return fold(code.substr(first, last - first + 1)) == "quit";
}


}  // namespace

int runMessageWindow(Interpreter& in, XtraHost& host, LineInput& input, bool terminal) {
    std::string pending;
    std::string line;
    int lineNumber = 0;
    int firstLine = 1;
    bool failed = false;
    // Ctrl-C at an empty prompt once already: once more leaves.
    bool leaveOnCtrlC = false;
    auto show = [&](const ScriptError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", e.where(host.fileName).c_str());
        failed = true;
    };
    if (terminal)
        std::printf("pellumor-run message window: type quit (or %s) to leave, Ctrl-C stops a line; the language is in "
                    "docs/language.md\n",
                    kEndOfInput);
    for (;;) {
        const LineInput::Read read = input.next(pending.empty() ? "> " : ". ", line);
        if (read == LineInput::Read::End) break;
        if (read == LineInput::Read::CtrlC) {
            if (pending.empty() && isBlank(line)) {
                if (leaveOnCtrlC) return failed ? 1 : 0;
                std::printf("(Ctrl-C again, %s or quit leaves)\n", kEndOfInput);
                leaveOnCtrlC = true;
            }
            pending.clear();  // the unfinished block or line is dropped
            continue;
        }
        leaveOnCtrlC = false;
        if (read == LineInput::Read::TooLong) {
            // A line is a text of the language's: one longer than its bound is refused.
            ++lineNumber;
            show(ScriptError(ScriptError::Kind::Limit, Position{lineNumber, 1},
                             "a line longer than " + std::to_string(in.limits().maxText) + " characters"));
            pending.clear();
            continue;
        }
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
            if (e.kind() == ScriptError::Kind::Incomplete) continue;
            show(e);
            pending.clear();
            continue;
        }
        pending.clear();
        try {
            in.load(std::move(script));
            host.bindHandlersOf(in.lastScript());
            in.resetSteps();
            cli::clearCtrlC();
            in.runTopLevel(in.lastScript().topLevel);
        } catch (const ScriptError& e) {
            if (e.kind() != ScriptError::Kind::Halt) show(e);  // halt ends the line, no error
        }
        cli::clearCtrlC();  // a Ctrl-C that stopped the line has done its work
        in.forgetLastScriptIfBare();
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
