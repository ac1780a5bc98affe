#include "runner/xtra/trace_json.h"

#include <cerrno>

#include <fcntl.h>
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <cstring>
#include <unistd.h>
#endif

#include <nlohmann/json.hpp>

#include "runner/files/file_access.h"

namespace runner {
namespace {

// Room for an answer and a duration filled in later: `,"answer":"…"},"dur":…` padded with
// spaces, which JSON allows between its tokens.
constexpr size_t kTailRoom = 120;

// Texts the module passed may hold any bytes: what is no UTF-8 is replaced.
std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string number(double micros) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", micros < 0 ? 0.0 : micros);
    return buffer;
}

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

#if !defined(_WIN32)
// A run ended by a signal (^C, kill) removes the new file, which was never put in place: the
// signal's own handler, async-signal-safe, then the signal's default action.
char interruptedFile[4096];
volatile std::sig_atomic_t interruptedFileSet = 0;
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void removeAndEnd(int signal) {
    if (interruptedFileSet) unlink(interruptedFile);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void removeOnSignal(const std::string& path) {
    interruptedFileSet = 0;
    if (path.size() >= sizeof interruptedFile) return;
    std::memcpy(interruptedFile, path.c_str(), path.size() + 1);
    interruptedFileSet = 1;
    for (int s : kEndingSignals) {
        struct sigaction now {}, before {};
        now.sa_handler = removeAndEnd;
        sigemptyset(&now.sa_mask);
        // A signal the runner was started to ignore stays ignored.
        if (sigaction(s, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) sigaction(s, &now, nullptr);
    }
}

void keepOnSignal() { interruptedFileSet = 0; }
#else
void removeOnSignal(const std::string&) {}
void keepOnSignal() {}
#endif

// Places in a file that may grow past 2 GiB, where a long has 32 bits (Windows).
int64_t tellOf(std::FILE* f) {
#if defined(_WIN32)
    return _ftelli64(f);
#else
    return static_cast<int64_t>(ftello(f));
#endif
}

bool seekTo(std::FILE* f, int64_t place) {
#if defined(_WIN32)
    return _fseeki64(f, place, SEEK_SET) == 0;
#else
    return fseeko(f, static_cast<off_t>(place), SEEK_SET) == 0;
#endif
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

TraceJsonFile::~TraceJsonFile() { discard(); }

void TraceJsonFile::discard() {
    keepOnSignal();
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
}

bool TraceJsonFile::open(const std::string& path, std::string* reason) {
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
    removeOnSignal(temporary_);
    std::fputs("{\"traceEvents\":[\n", file_);
    first_ = true;
    return true;
}

void TraceJsonFile::separate() {
    if (!first_) std::fputs(",\n", file_);
    first_ = false;
}

void TraceJsonFile::call(char phase, const std::string& name, const std::string& outcome, double ts) {
    if (file_ == nullptr) return;
    separate();
    std::string event = "{\"name\":" + quoted(name) + ",\"ph\":\"" + std::string(1, phase) + "\",\"ts\":" + number(ts) +
                        ",\"pid\":1,\"tid\":1,\"cat\":\"script\"";
    if (phase == 'E') event += ",\"args\":{\"outcome\":" + quoted(outcome) + "}";
    event += "}";
    std::fputs(event.c_str(), file_);
}

void TraceJsonFile::head(const std::string& name, const std::string& detail, size_t sequence, double ts) {
    separate();
    std::string event = "{\"name\":" + quoted(name) + ",\"ph\":\"X\",\"ts\":" + number(ts) +
                        ",\"pid\":1,\"tid\":1,\"cat\":\"host\",\"args\":{\"seq\":" + std::to_string(sequence);
    if (!detail.empty()) event += ",\"detail\":" + quoted(detail);
    std::fputs(event.c_str(), file_);
}

std::string TraceJsonFile::tail(double duration, const std::string& answer) const {
    return (answer.empty() ? std::string() : ",\"answer\":" + quoted(answer)) + "},\"dur\":" + number(duration);
}

void TraceJsonFile::operation(const std::string& name, const std::string& detail, size_t sequence, double ts,
                              double duration, const std::string& answer) {
    if (file_ == nullptr) return;
    head(name, detail, sequence, ts);
    std::fputs((tail(duration, answer) + "}").c_str(), file_);
}

int64_t TraceJsonFile::begun(const std::string& name, const std::string& detail, size_t sequence, double ts) {
    if (file_ == nullptr) return -1;
    head(name, detail, sequence, ts);
    const int64_t place = tellOf(file_);
    std::string room = tail(0, {});
    room.resize(kTailRoom, ' ');
    std::fputs((room + "}").c_str(), file_);
    return place;
}

void TraceJsonFile::answered(int64_t place, double duration, const std::string& answer) {
    if (file_ == nullptr || place < 0) return;
    std::string filled = tail(duration, answer);
    // An answer too long for its room keeps its duration; none is that long.
    if (filled.size() > kTailRoom) filled = tail(duration, {});
    filled.resize(kTailRoom, ' ');
    if (seekTo(file_, place)) std::fwrite(filled.data(), 1, filled.size(), file_);
    std::fseek(file_, 0, SEEK_END);
}

bool TraceJsonFile::commit(std::string* error) {
    if (file_ == nullptr) return *error = "cannot write " + target_, false;
    std::fputs("\n],\"displayTimeUnit\":\"ns\"}\n", file_);
    keepOnSignal();
    const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    std::string reason;
    // What is at the target now must still be a plain file or nothing: never replaced else.
    std::string target;
    if (!written || !closed) reason = "the write failed";
    else if (!plainFileOrNothing(target_, &target, &reason)) {
    } else if (!putInPlace(temporary_, target_)) {
        reason = reasonOf(errno);
    }
    if (!reason.empty()) {
        discard();
        return *error = "cannot write " + target_ + ": " + reason, false;
    }
    temporary_.clear();
    return true;
}

}  // namespace runner
