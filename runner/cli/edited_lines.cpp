// The message window's lines on a terminal, edited with libedit (BSD licence): the arrows,
// Home and End, the emacs keys, Up and Down through the history, which is kept in a file
// between sessions. Ctrl-C drops the line being typed; Ctrl-D at an empty prompt ends.
// libedit is opened when the first terminal session begins, not at every start.
#include <fcntl.h>
#include <poll.h>
#include <histedit.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <iostream>
#include <string>

#include "refhost/core/system_library.h"
#include "runner/cli/ctrl_c.h"
#include "runner/cli/line_input.h"

namespace runner::cli {
namespace {

namespace fs = std::filesystem;

#define PELLUMOR_LIBEDIT_FUNCTIONS(X) \
    X(history_init) X(history) X(history_end) X(el_init) X(el_set) X(el_wset) X(el_source) X(el_end) X(el_gets) X(el_get)

struct Libedit {
    PELLUMOR_LIBEDIT_FUNCTIONS(PELLUMOR_DECLARE_SYSTEM_FUNCTION)
};

const refhost::OpenedSystemLibrary<Libedit>& openedLibedit() {
    return refhost::openedOnce<Libedit>([](auto& l) {
        // The name the development package's libedit.so links to.
        return PELLUMOR_OPEN_SYSTEM_LIBRARY(l, PELLUMOR_LIBEDIT_FUNCTIONS, "libedit.so.2");
    });
}

// Every use comes after terminalLines found it opened.
const Libedit& edit() { return openedLibedit().api; }

constexpr int kHistorySize = 1000;
constexpr wchar_t kCtrlC = 3;

class EditedLines : public LineInput {
public:
    EditedLines(const std::string& historyFile, size_t most) : historyFile_(historyFile), most_(most) {
        // Characters beyond ASCII are read as the terminal's locale encodes them; where the
        // environment names none of more than one byte a character (LANG unset: "C"), as
        // UTF-8, which terminals send today.
        if (std::setlocale(LC_CTYPE, "") == nullptr || MB_CUR_MAX == 1) std::setlocale(LC_CTYPE, "C.UTF-8");
        history_ = edit().history_init();
        HistEvent event;
        edit().history(history_, &event, H_SETSIZE, kHistorySize);
        edit().history(history_, &event, H_SETUNIQUE, 1);
        if (!historyFile_.empty()) edit().history(history_, &event, H_LOAD, historyFile_.c_str());
        editor_ = edit().el_init("pellumor-run", stdin, stdout, stderr);
        edit().el_set(editor_, EL_CLIENTDATA, this);
        edit().el_set(editor_, EL_EDITOR, "emacs");
        edit().el_set(editor_, EL_PROMPT, &EditedLines::promptOf);
        edit().el_set(editor_, EL_HIST, edit().history, history_);
        edit().el_set(editor_, EL_GETCFN, &EditedLines::readCharacter);
        // Wide, as libedit keeps them: the narrow form's copies of the names are never freed.
        edit().el_wset(editor_, EL_ADDFN, L"pellumor-ctrl-c", L"drop the line typed", &EditedLines::dropLine);
        edit().el_wset(editor_, EL_BIND, L"^C", L"pellumor-ctrl-c", nullptr);
        edit().el_source(editor_, nullptr);  // the user's ~/.editrc
    }
    ~EditedLines() override {
        edit().el_end(editor_);
        edit().history_end(history_);
    }
    EditedLines(const EditedLines&) = delete;
    EditedLines& operator=(const EditedLines&) = delete;

    Read next(const char* prompt, std::string& line) override {
        prompt_ = prompt;
        droppedByCtrlC_ = false;
        int count = 0;
        const char* got = edit().el_gets(editor_, &count);
        if (droppedByCtrlC_) {
            line = got != nullptr && count > 0 ? std::string(got, static_cast<size_t>(count)) : std::string();
            trimEnd(line);
            return Read::CtrlC;
        }
        if (got == nullptr || count <= 0) return Read::End;
        if (static_cast<size_t>(count) > most_ + 1) return Read::TooLong;  // its end included
        line.assign(got, static_cast<size_t>(count));
        trimEnd(line);
        remember(line);
        return Read::Line;
    }

private:
    static void trimEnd(std::string& line) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    }
    static EditedLines& of(EditLine* editor) {
        void* self = nullptr;
        edit().el_get(editor, EL_CLIENTDATA, &self);
        return *static_cast<EditedLines*>(self);
    }
    static char* promptOf(EditLine* editor) { return const_cast<char*>(of(editor).prompt_); }
    // One character from the terminal. Ctrl-C arrives as the signal (the terminal's own
    // handling of it: seen through ctrlCReadable, also when it came before the wait) or as
    // its byte (where the terminal passes it on): both are kCtrlC.
    static int readCharacter(EditLine*, wchar_t* c) {
        std::mbstate_t state{};
        for (;;) {
            pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {ctrlCReadable(), POLLIN, 0}};
            const int ready = ::poll(waits, waits[1].fd >= 0 ? 2 : 1, -1);
            if (ready < 0 && errno != EINTR) return -1;
            if (ready <= 0 || (waits[1].revents & POLLIN) != 0) {
                if (ctrlCPressed == 0) continue;
                clearCtrlC();
                *c = kCtrlC;
                return 1;
            }
            char byte = 0;
            const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
            if (n == 0) return 0;
            if (n < 0) {
                if (errno == EINTR) continue;
                return -1;
            }
            const size_t used = std::mbrtowc(c, &byte, 1, &state);
            if (used == static_cast<size_t>(-2)) continue;  // more bytes of one character
            if (used == static_cast<size_t>(-1)) {
                state = std::mbstate_t{};
                *c = static_cast<unsigned char>(byte);
            }
            return 1;
        }
    }
    static unsigned char dropLine(EditLine* editor, int) {
        of(editor).droppedByCtrlC_ = true;
        return CC_NEWLINE;
    }
    // Each line typed (not blank) goes into the history and its file at once, so that a
    // session that ends any way keeps it. The file is replaced in one step.
    void remember(const std::string& line) {
        if (line.find_first_not_of(" \t") == std::string::npos) return;
        HistEvent event;
        edit().history(history_, &event, H_ENTER, line.c_str());
        if (!historyFile_.empty()) save();
    }
    void save() {
        std::error_code failed;
        const fs::path file(historyFile_);
        fs::create_directories(file.parent_path().parent_path(), failed);
        // The folder of pellumor-run's own is the user's alone, as is the file.
        if (::mkdir(file.parent_path().c_str(), 0700) != 0 && errno != EEXIST) return;
        const std::string partial = historyFile_ + ".partial-" + std::to_string(::getpid());
        const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        std::FILE* out = fdopen(fd, "w");
        if (out == nullptr) {
            ::close(fd);
            ::unlink(partial.c_str());
            return;
        }
        HistEvent event;
        const bool written = edit().history(history_, &event, H_SAVE_FP, out) >= 0;
        const bool closed = std::fclose(out) == 0;
        if (!written || !closed || std::rename(partial.c_str(), historyFile_.c_str()) != 0) ::unlink(partial.c_str());
    }

    std::string historyFile_;
    size_t most_;
    History* history_ = nullptr;
    EditLine* editor_ = nullptr;
    const char* prompt_ = "";
    bool droppedByCtrlC_ = false;
};

}  // namespace

std::unique_ptr<LineInput> terminalLines(const std::string& historyFile, size_t most) {
    if (openedLibedit().opened) return std::make_unique<EditedLines>(historyFile, most);
    std::fprintf(stderr, "pellumor-run: lines are read unedited: libedit could not be opened: %s\n",
                 openedLibedit().error.c_str());
    return streamLines(std::cin, true, most);
}
bool editsLines() { return true; }

}  // namespace runner::cli
