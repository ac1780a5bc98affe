#include "runner/xtra/trace_json.h"

#include <cstdio>

#include <nlohmann/json.hpp>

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

// A place in a file that may grow past 2 GiB, where a long has 32 bits (Windows).
bool seekTo(std::FILE* f, int64_t place) {
#if defined(_WIN32)
    return _fseeki64(f, place, SEEK_SET) == 0;
#else
    return fseeko(f, static_cast<off_t>(place), SEEK_SET) == 0;
#endif
}

}  // namespace

bool TraceJsonFile::open(const std::string& path, std::string* reason) {
    if (!out_.open(path, reason)) return false;
    file_ = out_.file();
    written_ = 0;
    put("{\"traceEvents\":[\n");
    first_ = true;
    return true;
}

// Appends at the end, counting the bytes: the file's size is known without asking the system.
void TraceJsonFile::put(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), file_);
    written_ += static_cast<int64_t>(text.size());
}

void TraceJsonFile::separate() {
    if (!first_) put(",\n");
    first_ = false;
}

bool TraceJsonFile::room() {
    if (file_ == nullptr || full_) return false;
    // An event is some hundreds of bytes: the bound is checked before each, and the
    // document stays whole.
    if (written_ >= maxBytes_) full_ = true;
    return !full_;
}

void TraceJsonFile::call(char phase, const std::string& name, const std::string& outcome, double ts) {
    if (!room()) return;
    separate();
    std::string event = "{\"name\":" + quoted(name) + ",\"ph\":\"" + std::string(1, phase) + "\",\"ts\":" + number(ts) +
                        ",\"pid\":1,\"tid\":1,\"cat\":\"script\"";
    if (phase == 'E') event += ",\"args\":{\"outcome\":" + quoted(outcome) + "}";
    event += "}";
    put(event);
}

void TraceJsonFile::head(const std::string& name, const std::string& detail, size_t sequence, double ts) {
    separate();
    std::string event = "{\"name\":" + quoted(name) + ",\"ph\":\"X\",\"ts\":" + number(ts) +
                        ",\"pid\":1,\"tid\":1,\"cat\":\"host\",\"args\":{\"seq\":" + std::to_string(sequence);
    if (!detail.empty()) event += ",\"detail\":" + quoted(detail);
    put(event);
}

std::string TraceJsonFile::tail(double duration, const std::string& answer) const {
    return (answer.empty() ? std::string() : ",\"answer\":" + quoted(answer)) + "},\"dur\":" + number(duration);
}

void TraceJsonFile::operation(const std::string& name, const std::string& detail, size_t sequence, double ts,
                              double duration, const std::string& answer) {
    if (!room()) return;
    head(name, detail, sequence, ts);
    put(tail(duration, answer) + "}");
}

int64_t TraceJsonFile::begun(const std::string& name, const std::string& detail, size_t sequence, double ts) {
    if (!room()) return -1;
    head(name, detail, sequence, ts);
    const int64_t place = written_;
    std::string room = tail(0, {});
    room.resize(kTailRoom, ' ');
    put(room + "}");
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
    if (file_ == nullptr) return *error = "cannot write " + out_.target(), false;
    put("\n],\"displayTimeUnit\":\"ns\"}\n");
    file_ = nullptr;
    std::string reason;
    if (out_.commit(&reason)) return true;
    return *error = "cannot write " + out_.target() + ": " + reason, false;
}

}  // namespace runner
