#include "runner/cli/line_input.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace runner::cli {
namespace {

class StreamLines : public LineInput {
public:
    StreamLines(std::istream& input, bool prompts) : input_(input), prompts_(prompts) {}
    Read next(const char* prompt, std::string& line) override {
        if (prompts_) {
            std::fputs(prompt, stdout);
            std::fflush(stdout);
        }
        return std::getline(input_, line) ? Read::Line : Read::End;
    }

private:
    std::istream& input_;
    bool prompts_;
};

// A folder of the environment's only when it is absolute, as the XDG folders must be.
std::string absoluteFolder(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::unique_ptr<LineInput> streamLines(std::istream& input, bool prompts) {
    return std::make_unique<StreamLines>(input, prompts);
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
std::unique_ptr<LineInput> terminalLines(const std::string&) { return streamLines(std::cin, true); }
bool editsLines() { return false; }
#endif

}  // namespace runner::cli
