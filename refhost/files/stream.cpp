/*
 * Carries out two kinds of stream behind one interface: one reads and writes an existing file, the
 * other starts a download and reports its size but refuses access to its bytes. Each operation
 * first passes its name and arguments to enter and stops on a nonzero code. A refused operation
 * poisons its outputs, so they cannot pass for results. Queries and file transfers are refused
 * until open has succeeded, and the module's last release closes the file or cancels the download.
 */
#include "refhost/files/stream.h"

#include <cstring>

#include "refhost/core/context.h"
#include "refhost/files/file_system.h"
#include "refhost/files/url_download.h"

namespace refhost {
namespace {

// Hands poisonText at most 64 bytes: a count of 4096 passes 64, a count of 10 passes 10, and 0
// leaves the buffer untouched.
void poisonBytes(void* buffer, uint32_t count) {
    if (count > 0) poisonText(static_cast<char*>(buffer), static_cast<int32_t>(count < 64 ? count : 64));
}

}  // namespace

// The base is initialised before path_, so it sees the full path before the move takes it.
Stream::Stream(Context& world, std::string path, uint32_t bufferSize)
    : GuardedStream(world, "HostStream", path), path_(std::move(path)), bufferSize_(bufferSize) {}

pellumor::Result Stream::openOp(int32_t access, int32_t mode) {
    if (pellumor::Result r = enter("HostStream.open", std::to_string(access) + " " + std::to_string(mode)))
        return answer(r);
    if (access != kReadOnly && access != kReadWrite) return answer(ErrBadValue);
    if (file_.is_open()) return answer(ErrRefused);
    const auto how = std::ios::binary | std::ios::in | (access == kReadWrite ? std::ios::out : std::ios::openmode{});
    // in (| out) opens an existing file without shortening it, and fails on a missing one.
    file_.open(path_, how);
    if (!file_.is_open()) return answer(ErrNotFound);
    access_ = access;
    position_ = 0;
    return answer(pellumor::kOk);
}

pellumor::Result Stream::readOp(void* buffer, uint32_t count, uint32_t* actual) {
    if (pellumor::Result r = enter("HostStream.read", std::to_string(count)))
        return poisonBytes(buffer, count), poisonOut(actual), answer(r);
    if (!file_.is_open()) return poisonBytes(buffer, count), poisonOut(actual), answer(ErrRefused);
    // Every transfer starts from position_ with a cleared state; an fstream also needs such a seek
    // when it switches between writing and reading.
    file_.clear();
    file_.seekg(position_);
    file_.read(static_cast<char*>(buffer), count);
    // With 10 bytes left and a count of 16, got is 10: the position moves by 10 and the answer is
    // ErrEndOfStream, though those 10 bytes are valid. A count of exactly 10 answers kOk.
    const auto got = static_cast<uint32_t>(file_.gcount());
    file_.clear();
    position_ += got;
    *actual = got;
    return answer(got < count ? pellumor::ErrEndOfStream : pellumor::kOk);
}

pellumor::Result Stream::writeOp(const void* buffer, uint32_t count, uint32_t* actual) {
    // The detail is the written bytes themselves, so a non-null buffer must hold count readable
    // bytes even when the write is then refused.
    const std::string detail =
        buffer ? std::string(static_cast<const char*>(buffer), count) : std::string("<null>");
    if (pellumor::Result r = enter("HostStream.write", detail)) return poisonOut(actual), answer(r);
    if (!file_.is_open() || access_ != kReadWrite) return poisonOut(actual), answer(ErrRefused);
    if (count > 0 && buffer == nullptr) return poisonOut(actual), answer(ErrBadValue);
    file_.clear();
    file_.seekp(position_);
    file_.write(static_cast<const char*>(buffer), count);
    // Flushing now lets a failure to write out the buffered bytes show in this call's answer
    // rather than at close.
    file_.flush();
    if (!file_) {
        file_.clear();
        return poisonOut(actual), answer(ErrRefused);
    }
    // Reached only on success: a failed write leaves the position where it was, even if some bytes
    // got into the file.
    position_ += count;
    *actual = count;
    return answer(pellumor::kOk);
}

pellumor::Result Stream::getEndOp(uint32_t* end) {
    if (pellumor::Result r = enter("HostStream.getEnd")) return poisonOut(end), answer(r);
    if (!file_.is_open()) return poisonOut(end), answer(ErrRefused);
    file_.clear();
    // This moves the fstream's own place but not position_, from which the next read or write
    // seeks again.
    file_.seekg(0, std::ios::end);
    *end = static_cast<uint32_t>(file_.tellg());
    return answer(pellumor::kOk);
}

pellumor::Result Stream::getPositionOp(uint32_t* position) {
    if (pellumor::Result r = enter("HostStream.getPosition")) return poisonOut(position), answer(r);
    if (!file_.is_open()) return poisonOut(position), answer(ErrRefused);
    *position = position_;
    return answer(pellumor::kOk);
}

int32_t Stream::releaseOp() {
    const int32_t count = HostObject::release();
    // Tested after the base has released, so the count already lacks the reference being given up.
    if (moduleRefs() == 0 && file_.is_open()) file_.close();
    return count;
}

DownloadStream::DownloadStream(Context& world, FileSystem& files, std::string address)
    : GuardedStream(world, "HostStream", address), files_(files), address_(std::move(address)) {}

pellumor::Result DownloadStream::openOp(int32_t access, int32_t mode) {
    if (pellumor::Result r = enter("HostStream.open", std::to_string(access) + " " + std::to_string(mode)))
        return answer(r);
    if (access != Stream::kReadOnly) return answer(ErrBadValue);
    // The pointer stays set after the download ends, so a stream starts at most one download.
    if (download_ != nullptr) return answer(ErrRefused);
    if (!downloadsHosted()) return answer(ErrNotHosted);
    // The stream borrows the download and never deletes it; it must outlive the stream's queries
    // and its last release.
    download_ = &files_.startDownload(address_);
    return answer(pellumor::kOk);
}

pellumor::Result DownloadStream::readOp(void* buffer, uint32_t count, uint32_t* actual) {
    if (pellumor::Result r = enter("HostStream.read", std::to_string(count)))
        return poisonBytes(buffer, count), poisonOut(actual), answer(r);
    return poisonBytes(buffer, count), poisonOut(actual), answer(ErrRefused);
}

pellumor::Result DownloadStream::writeOp(const void*, uint32_t count, uint32_t* actual) {
    if (pellumor::Result r = enter("HostStream.write", std::to_string(count))) return poisonOut(actual), answer(r);
    return poisonOut(actual), answer(ErrRefused);
}

// Serves both queries, which therefore agree: a complete download of 1200 bytes has its end and
// its position at 1200. State and size are read under separate locks, but Complete is final and
// follows the last bytes.
pellumor::Result DownloadStream::sample(const char* op, uint32_t* out) {
    if (pellumor::Result r = enter(op)) return poisonOut(out), answer(r);
    if (download_ == nullptr) return poisonOut(out), answer(ErrRefused);
    switch (download_->state()) {
        case UrlDownload::State::Pending: return poisonOut(out), answer(pellumor::ErrStreamPending);
        case UrlDownload::State::Failed: return poisonOut(out), answer(ErrDownloadFailed);
        case UrlDownload::State::Complete: break;
    }
    *out = download_->received();
    return answer(pellumor::kOk);
}

pellumor::Result DownloadStream::getEndOp(uint32_t* end) { return sample("HostStream.getEnd", end); }

pellumor::Result DownloadStream::getPositionOp(uint32_t* position) { return sample("HostStream.getPosition", position); }

int32_t DownloadStream::releaseOp() {
    const int32_t count = HostObject::release();
    // Cancelling does nothing to a download that has ended, so a complete one stays complete.
    if (moduleRefs() == 0 && download_ != nullptr) download_->cancel();
    return count;
}

}  // namespace refhost
