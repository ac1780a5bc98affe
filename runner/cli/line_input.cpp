#include "runner/cli/line_input.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace runner::cli {
namespace {

class StreamLines : public LineInput {
public:
    StreamLines(std::istream& input, bool prompts, size_t most) : input_(input), prompts_(prompts), most_(most) {}
    Read next(const char* prompt, std::string& line) override {
        if (prompts_) {
            std::fputs(prompt, stdout);
            std::fflush(stdout);
        }
        line.clear();
        bool cut = false;
        bool any = false;
        std::streambuf* in = input_.rdbuf();
        for (int c = in->sbumpc(); c != std::char_traits<char>::eof(); c = in->sbumpc()) {
            any = true;
            if (c == '\n') return cut ? Read::TooLong : Read::Line;
            // The rest of a longer line is read and dropped: a line is held within its bound.
            if (line.size() < most_) line += static_cast<char>(c);
            else cut = true;
        }
        input_.setstate(std::ios::eofbit);
        if (!any) return Read::End;
        return cut ? Read::TooLong : Read::Line;
    }

private:
    std::istream& input_;
    bool prompts_;
    size_t most_;
};

// A folder of the environment's only when it is absolute, as the XDG folders must be.
std::string absoluteFolder(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::unique_ptr<LineInput> streamLines(std::istream& input, bool prompts, size_t most) {
    return std::make_unique<StreamLines>(input, prompts, most);
}

std::string historyFile() {
    std::string state = absoluteFolder("XDG_STATE_HOME");
    if (state.empty()) {
        const std::string home = absoluteFolder("HOME");
        if (home.empty()) return std::string();
        state = home + "/.local/state";
    }
    return state + "/pellumor/history";
}

#if !defined(PELLUMOR_LIBEDIT)
std::unique_ptr<LineInput> terminalLines(const std::string&, size_t most) { return streamLines(std::cin, true, most); }
bool editsLines() { return false; }
#endif

}  // namespace runner::cli
