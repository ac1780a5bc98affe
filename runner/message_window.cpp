/*
 * Each line read is added to the pending text, which is parsed afresh from its first line until it
 * forms a whole script or fails. A whole script is loaded into the interpreter, its handlers are
 * bound through the host, and its top-level statements run before the next line is read.
 */
#include "runner/message_window.h"

#include <cstdio>
#include <string>

#include "runner/language/parser.h"

namespace runner {

int runMessageWindow(Interpreter& in, XtraHost& host, std::istream& input, bool prompt) {
    std::string pending;
    std::string line;
    int lineNumber = 0;
    int firstLine = 1;
    auto ask = [&](const char* text) {
        if (!prompt) return;
        std::fputs(text, stdout);
        std::fflush(stdout);
    };
    ask("> ");
    while (std::getline(input, line)) {
        ++lineNumber;
        if (pending.empty()) firstLine = lineNumber;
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
            std::fprintf(stderr, "%s\n", e.where(host.fileName).c_str());
            pending.clear();
            ask("> ");
            continue;
        }
        pending.clear();
        try {
            in.load(std::move(script));
            host.bindHandlers();
            in.runTopLevel(in.lastScript().topLevel);
        } catch (const ScriptError& e) {
            std::fflush(stdout);
            std::fprintf(stderr, "%s\n", e.where(host.fileName).c_str());
        }
        ask("> ");
    }
    if (prompt) std::fputs("\n", stdout);
    if (!pending.empty()) {
        std::fprintf(stderr, "%s: the input ended inside an unfinished handler or block\n", host.fileName.c_str());
        return 1;
    }
    return 0;
}

}  // namespace runner
