#include "runner/files/replacing_file.h"

#include <cerrno>

#include <fcntl.h>
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif
#include <csignal>
#include <cstring>

#include "runner/files/file_access.h"

namespace runner {
namespace {

// A new file that did not exist, made so that nothing at the name (a pipe, a link) is opened.
std::FILE* createNew(const std::string& path) {
#if defined(_WIN32)
    const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, 0666);
    return fd < 0 ? nullptr : _fdopen(fd, "wb");
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, "wb");
    if (f == nullptr) ::close(fd);
    return f;
#endif
}

// A run ended by a signal (^C, kill), or one that must end at once, removes the new files,
// which were never put in place: the signal's own handler, async-signal-safe, then the
// signal's default action. A place for each file being written at once (the trace and a
// picture); one past them is not removed.
struct Unfinished {
    char path[4096];
    volatile std::sig_atomic_t set;
};
Unfinished unfinished[4];

void removeAll() {
    for (Unfinished& u : unfinished)
        if (u.set) std::remove(u.path);
}

#if !defined(_WIN32)
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void removeAndEnd(int signal) {
    for (Unfinished& u : unfinished)
        if (u.set) unlink(u.path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void endOnSignal() {
    for (int s : kEndingSignals) {
        struct sigaction now {}, before {};
        now.sa_handler = removeAndEnd;
        sigemptyset(&now.sa_mask);
        // A signal the runner was started to ignore stays ignored.
        if (sigaction(s, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) sigaction(s, &now, nullptr);
    }
}
#else
void endOnSignal() {}
#endif

// The place taken, or -1.
int removeOnSignal(const std::string& path) {
    if (path.size() >= sizeof unfinished[0].path) return -1;
    for (int i = 0; i < static_cast<int>(sizeof unfinished / sizeof unfinished[0]); ++i) {
        Unfinished& u = unfinished[i];
        if (u.set) continue;
        std::memcpy(u.path, path.c_str(), path.size() + 1);
        u.set = 1;
        endOnSignal();
        return i;
    }
    return -1;
}

void keepOnSignal(int& place) {
    if (place >= 0) unfinished[place].set = 0;
    place = -1;
}

// In one step: the target is the old file until the new one is it.
bool putInPlace(const std::string& from, const std::string& to) {
#if defined(_WIN32)
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

void ReplacingFile::removeUnfinished() { removeAll(); }

void ReplacingFile::discard() {
    keepOnSignal(unfinishedPlace_);
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
}

bool ReplacingFile::open(const std::string& path, std::string* reason) {
    discard();
    if (!plainFileOrNothing(path, &target_, reason)) return false;
    // Beside the target, so that it moves into place in one step; a name nothing holds.
    for (int n = 0; n < 100 && file_ == nullptr; ++n) {
        temporary_ = target_ + ".partial" + (n == 0 ? std::string() : "-" + std::to_string(n));
        errno = 0;
        file_ = createNew(temporary_);
        if (file_ == nullptr && errno != EEXIST) break;
    }
    if (file_ == nullptr) {
        const int error = errno;
        temporary_.clear();
        *reason = error == ENOENT ? "no such folder" : reasonOf(error);
        return false;
    }
    unfinishedPlace_ = removeOnSignal(temporary_);
    return true;
}

bool ReplacingFile::commit(std::string* reason) {
    if (file_ == nullptr) return *reason = "the write failed", false;
    const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    reason->clear();
    // What is at the target now must still be a plain file or nothing: never replaced else.
    std::string target;
    if (!written || !closed) *reason = "the write failed";
    else if (!plainFileOrNothing(target_, &target, reason)) {
    } else if (!putInPlace(temporary_, target_)) {
        *reason = reasonOf(errno);
    }
    if (!reason->empty()) {
        discard();
        return false;
    }
    keepOnSignal(unfinishedPlace_);
    temporary_.clear();
    return true;
}

}  // namespace runner
