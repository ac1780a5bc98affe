#include "refhost/files/stream.h"

#include <cstring>

#include "refhost/core/context.h"
#include "refhost/files/file_system.h"
#include "refhost/files/url_download.h"

namespace refhost {
namespace {

void poisonBytes(void* buffer, uint32_t count) {
    if (count > 0) poisonText(static_cast<char*>(buffer), static_cast<int32_t>(count < 64 ? count : 64));
}

}  // namespace

Stream::Stream(Context& world, std::string path, uint32_t bufferSize)
    : HostObject(world, "HostStream", path), path_(std::move(path)), bufferSize_(bufferSize) {}

pellumor::Result Stream::open(int32_t access, int32_t mode) {
    if (pellumor::Result r = enter("HostStream.open", std::to_string(access) + " " + std::to_string(mode))) return r;
    if (access != kReadOnly && access != kReadWrite) return ErrBadValue;
    if (file_.is_open()) return ErrRefused;
    const auto how = std::ios::binary | std::ios::in | (access == kReadWrite ? std::ios::out : std::ios::openmode{});
    // in (| out) opens an existing file without shortening it, and fails on a missing one.
    file_.open(path_, how);
    if (!file_.is_open()) return ErrNotFound;
    access_ = access;
    position_ = 0;
    return pellumor::kOk;
}

pellumor::Result Stream::read(void* buffer, uint32_t count, uint32_t* actual) {
    if (pellumor::Result r = enter("HostStream.read", std::to_string(count)))
        return poisonBytes(buffer, count), poisonOut(actual), r;
    if (!file_.is_open()) return poisonBytes(buffer, count), poisonOut(actual), ErrRefused;
    file_.clear();
    file_.seekg(position_);
    file_.read(static_cast<char*>(buffer), count);
    const auto got = static_cast<uint32_t>(file_.gcount());
    file_.clear();
    position_ += got;
    *actual = got;
    return got < count ? pellumor::ErrEndOfStream : pellumor::kOk;
}

pellumor::Result Stream::write(const void* buffer, uint32_t count, uint32_t* actual) {
    const std::string detail =
        buffer ? std::string(static_cast<const char*>(buffer), count) : std::string("<null>");
    if (pellumor::Result r = enter("HostStream.write", detail)) return poisonOut(actual), r;
    if (!file_.is_open() || access_ != kReadWrite) return poisonOut(actual), ErrRefused;
    if (count > 0 && buffer == nullptr) return poisonOut(actual), ErrBadValue;
    file_.clear();
    file_.seekp(position_);
    file_.write(static_cast<const char*>(buffer), count);
    file_.flush();
    if (!file_) {
        file_.clear();
        return poisonOut(actual), ErrRefused;
    }
    position_ += count;
    *actual = count;
    return pellumor::kOk;
}

pellumor::Result Stream::getEnd(uint32_t* end) {
    if (pellumor::Result r = enter("HostStream.getEnd")) return poisonOut(end), r;
    if (!file_.is_open()) return poisonOut(end), ErrRefused;
    file_.clear();
    file_.seekg(0, std::ios::end);
    *end = static_cast<uint32_t>(file_.tellg());
    return pellumor::kOk;
}

pellumor::Result Stream::getPosition(uint32_t* position) {
    if (pellumor::Result r = enter("HostStream.getPosition")) return poisonOut(position), r;
    if (!file_.is_open()) return poisonOut(position), ErrRefused;
    *position = position_;
    return pellumor::kOk;
}

int32_t Stream::release() {
    const int32_t count = HostObject::release();
    if (moduleRefs() == 0 && file_.is_open()) file_.close();
    return count;
}

DownloadStream::DownloadStream(Context& world, FileSystem& files, std::string address)
    : HostObject(world, "HostStream", address), files_(files), address_(std::move(address)) {}

pellumor::Result DownloadStream::open(int32_t access, int32_t mode) {
    if (pellumor::Result r = enter("HostStream.open", std::to_string(access) + " " + std::to_string(mode))) return r;
    if (access != Stream::kReadOnly) return ErrBadValue;
    if (download_ != nullptr) return ErrRefused;
    if (!downloadsHosted()) return ErrNotHosted;
    download_ = &files_.startDownload(address_);
    return pellumor::kOk;
}

pellumor::Result DownloadStream::read(void* buffer, uint32_t count, uint32_t* actual) {
    if (pellumor::Result r = enter("HostStream.read", std::to_string(count)))
        return poisonBytes(buffer, count), poisonOut(actual), r;
    return poisonBytes(buffer, count), poisonOut(actual), ErrRefused;
}

pellumor::Result DownloadStream::write(const void*, uint32_t count, uint32_t* actual) {
    if (pellumor::Result r = enter("HostStream.write", std::to_string(count))) return poisonOut(actual), r;
    return poisonOut(actual), ErrRefused;
}

pellumor::Result DownloadStream::sample(const char* op, uint32_t* out) {
    if (pellumor::Result r = enter(op)) return poisonOut(out), r;
    if (download_ == nullptr) return poisonOut(out), ErrRefused;
    switch (download_->state()) {
        case UrlDownload::State::Pending: return poisonOut(out), pellumor::ErrStreamPending;
        case UrlDownload::State::Failed: return poisonOut(out), ErrDownloadFailed;
        case UrlDownload::State::Complete: break;
    }
    *out = download_->received();
    return pellumor::kOk;
}

pellumor::Result DownloadStream::getEnd(uint32_t* end) { return sample("HostStream.getEnd", end); }

pellumor::Result DownloadStream::getPosition(uint32_t* position) { return sample("HostStream.getPosition", position); }

int32_t DownloadStream::release() {
    const int32_t count = HostObject::release();
    if (moduleRefs() == 0 && download_ != nullptr) download_->cancel();
    return count;
}

}  // namespace refhost
