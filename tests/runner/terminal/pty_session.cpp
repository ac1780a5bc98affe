// Drives a program on a pseudo-terminal as a person at the keyboard would: waits for what it
// shows before each key is sent, so that what is typed never races what is shown.
//   pty_session STEPS -- PROGRAM ARGS...
// STEPS, a step a line ("#" lines and blank ones apart):
//   run            start the program (again: a session after the last one ended)
//   expect TEXT    wait until the program shows TEXT (after what the last expect matched)
//   send TEXT      type TEXT, once the line editor reads keys one at a time (the terminal out
//                  of canonical mode): the editor may show its prompt before it takes the
//                  terminal over, and a key typed in between is the line discipline's (Ctrl-D
//                  there is an end of input that turns into a NUL when the editor takes over).
//                  Ctrl-C alone is sent at once, as it must reach a line that runs.
//   end N          wait until the program ends; its status must be N
//   count N TEXT   the session showed TEXT N times in all (after end: the whole session)
// TEXT takes \r \n \t \e (Escape) \xHH and \\.
#include <pty.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kWaitSeconds = 60;

std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        if (c == 'r') out += '\r';
        else if (c == 'n') out += '\n';
        else if (c == 't') out += '\t';
        else if (c == 'e') out += '\x1b';
        else if (c == 'x' && i + 2 < text.size() + 1) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += c;
    }
    return out;
}

struct Session {
    pid_t child = -1;
    int terminal = -1;
    std::string shown;  // everything the program showed
    size_t matched = 0;  // where the next expect looks from

    // Reads what the program shows until `until` says stop or the wait is over; false then.
    template <typename Until>
    bool read(Until until) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
        while (!until()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{terminal, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return false;
            char buffer[4096];
            const ssize_t n = ::read(terminal, buffer, sizeof buffer);
            if (n <= 0) return until();  // the program has gone (EIO once its side is closed)
            shown.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }
    // Whether the terminal leaves canonical mode within the wait (the line editor reading keys
    // one at a time), what the program shows read meanwhile.
    bool editorReads() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
        for (;;) {
            termios mode{};
            if (tcgetattr(terminal, &mode) == 0 && (mode.c_lflag & ICANON) == 0) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            drain(1);
        }
    }
    // What the program shows within the milliseconds given.
    void drain(int milliseconds) {
        pollfd p{terminal, POLLIN, 0};
        while (poll(&p, 1, milliseconds) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(terminal, buffer, sizeof buffer);
            if (n <= 0) return;
            shown.append(buffer, static_cast<size_t>(n));
        }
    }
};

[[noreturn]] void fail(const Session& s, const std::string& why) {
    std::cerr << "pty_session: " << why << "\n--- what the program showed ---\n" << s.shown << "\n---\n";
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::string(argv[2]) != "--") {
        std::cerr << "usage: pty_session STEPS -- PROGRAM ARGS...\n";
        return 2;
    }
    std::ifstream steps(argv[1]);
    if (!steps) {
        std::cerr << "pty_session: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::vector<char*> command(argv + 3, argv + argc);
    command.push_back(nullptr);
    Session s;
    std::string step;
    int number = 0;
    while (std::getline(steps, step)) {
        ++number;
        if (step.empty() || step[0] == '#') continue;
        const size_t blank = step.find(' ');
        const std::string verb = step.substr(0, blank);
        const std::string text = blank == std::string::npos ? std::string() : unescape(step.substr(blank + 1));
        const std::string where = std::string(argv[1]) + ":" + std::to_string(number) + ": ";
        if (verb == "run") {
            winsize size{24, 80, 0, 0};
            s.shown.clear();
            s.matched = 0;
            s.child = forkpty(&s.terminal, nullptr, nullptr, &size);
            if (s.child < 0) fail(s, where + "forkpty failed");
            if (s.child == 0) {
                setenv("TERM", "xterm", 1);
                execv(command[0], command.data());
                std::perror("execv");
                _exit(127);
            }
        } else if (verb == "expect") {
            size_t found = std::string::npos;
            const bool seen = s.read([&] {
                found = s.shown.find(text, s.matched);
                return found != std::string::npos;
            });
            if (!seen) fail(s, where + "never showed \"" + step.substr(blank + 1) + "\"");
            s.matched = found + text.size();
        } else if (verb == "send") {
            if (text != "\x03" && !s.editorReads())
                fail(s, where + "the line editor never took the terminal to read \"" + step.substr(blank + 1) + "\"");
            if (::write(s.terminal, text.data(), text.size()) != static_cast<ssize_t>(text.size())) fail(s, where + "cannot type");
        } else if (verb == "end") {
            int status = 0;
            bool ended = false;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
            while (!ended && std::chrono::steady_clock::now() < deadline) {
                s.drain(10);
                ended = waitpid(s.child, &status, WNOHANG) == s.child;
            }
            if (!ended) {
                kill(s.child, SIGKILL);
                waitpid(s.child, &status, 0);
                fail(s, where + "the program did not end");
            }
            s.drain(0);
            const int want = std::stoi(text);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != want)
                fail(s, where + "the program ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                            ", not " + std::to_string(want));
            close(s.terminal);
            s.child = -1;
        } else if (verb == "count") {
            const size_t gap = text.find(' ');
            const std::string what = gap == std::string::npos ? std::string() : text.substr(gap + 1);
            size_t times = 0;
            for (size_t at = what.empty() ? std::string::npos : s.shown.find(what); at != std::string::npos;
                 at = s.shown.find(what, at + what.size()))
                ++times;
            if (times != std::stoul(text.substr(0, gap)))
                fail(s, where + "showed \"" + what + "\" " + std::to_string(times) + " times");
        } else {
            fail(s, where + "unknown step \"" + verb + "\"");
        }
    }
    if (s.child > 0) fail(s, "the steps end while the program runs");
    return 0;
}
