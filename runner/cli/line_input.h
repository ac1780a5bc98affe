// Where the message window's lines come from: a pipe or a file as they stand; a terminal
// with line editing and a history kept between sessions (libedit, native builds that have
// it), or the console's own editing (Windows) where there is none.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

namespace runner::cli {

class LineInput {
public:
    enum class Read {
        Line,   // a line, without its end
        End,    // the input's end (Ctrl-D at an empty prompt)
        CtrlC,  // Ctrl-C while the line was typed: what was typed is in the line, to drop
        TooLong,  // a line longer than the bound given: read to its end and dropped, never held
    };
    virtual ~LineInput() = default;
    // The next line; on a terminal the prompt is shown first.
    virtual Read next(const char* prompt, std::string& line) = 0;
};

// Lines read as they come, at most `most` characters of each held; the prompt written to
// standard output when prompts is set.
std::unique_ptr<LineInput> streamLines(std::istream& input, bool prompts, size_t most);

// Standard input on a terminal. With libedit: lines edited, and each one remembered in the
// history file (none for an empty path), which the next session reads back. Without it, as
// streamLines(std::cin, true, most). A line longer than `most` is not remembered.
std::unique_ptr<LineInput> terminalLines(const std::string& historyFile, size_t most);
// Whether terminalLines edits lines (the build has libedit).
bool editsLines();

// The history file: $XDG_STATE_HOME/pellumor/history, else ~/.local/state/pellumor/history;
// empty when neither gives an absolute folder.
std::string historyFile();

}  // namespace runner::cli
