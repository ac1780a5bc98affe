#include "refhost/files/file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "refhost/core/context.h"

namespace fs = std::filesystem;

namespace refhost {
namespace {

std::string readable(const char* text) {
    if (text == nullptr) return "<null>";
    return isPoisonText(text) ? "<poison>" : text;
}

}  // namespace

pellumor::Result File::setFileName(const char* name) {
    if (pellumor::Result r = enter("HostFile.setFileName", readable(name))) return r;
    if (!world().checkText(name, "HostFile.setFileName") || name[0] == '\0') return ErrBadValue;
    path_ = files_.place(name);
    return pellumor::kOk;
}

pellumor::Result File::getStream(uint32_t bufferSize, pellumor::HostStream** out) {
    if (pellumor::Result r = enter("HostFile.getStream", std::to_string(bufferSize))) return poisonOut(out), r;
    if (path_.empty()) return poisonOut(out), ErrNotFound;
    return handOut<pellumor::HostStream>(world().make<Stream>(path_, bufferSize), out);
}

int32_t File::exists() {
    if (enter("HostFile.exists") != pellumor::kOk || path_.empty()) return 0;
    std::error_code error;
    return fs::is_regular_file(path_, error) ? 1 : 0;
}

pellumor::Result File::createFile() {
    if (pellumor::Result r = enter("HostFile.createFile")) return r;
    if (path_.empty()) return ErrNotFound;
    std::error_code error;
    if (fs::exists(path_, error)) return ErrRefused;
    std::ofstream made(path_, std::ios::binary);
    return made.is_open() ? pellumor::kOk : ErrRefused;
}

pellumor::Result File::setPathSpec(pellumor::HostPathSpec*) {
    if (pellumor::Result r = enter("HostFile.setPathSpec")) return r;
    return ErrRefused;
}

pellumor::Result UrlFile::setFileName(const char* name) {
    if (pellumor::Result r = enter("HostFile.setFileName", readable(name))) return r;
    return ErrRefused;
}

pellumor::Result UrlFile::getStream(uint32_t bufferSize, pellumor::HostStream** out) {
    if (pellumor::Result r = enter("HostFile.getStream", std::to_string(bufferSize))) return poisonOut(out), r;
    if (pathSpec_ == nullptr || !pathSpec_->hasUrl()) return poisonOut(out), ErrNotFound;
    return handOut<pellumor::HostStream>(world().make<DownloadStream>(files_, pathSpec_->url()), out);
}

int32_t UrlFile::exists() { return enter("HostFile.exists"), 0; }

pellumor::Result UrlFile::createFile() {
    if (pellumor::Result r = enter("HostFile.createFile")) return r;
    return ErrRefused;
}

pellumor::Result UrlFile::setPathSpec(pellumor::HostPathSpec* spec) {
    if (pellumor::Result r = enter("HostFile.setPathSpec")) return r;
    PathSpec* given = world().find<PathSpec>(spec);
    if (given == nullptr) {
        world().problem("HostFile.setPathSpec was given a pointer that is no path specification of this host");
        return ErrBadValue;
    }
    if (given->moduleRefs() <= 0)
        world().problem("HostFile.setPathSpec was given a path specification the module holds no reference to");
    pathSpec_ = given;
    return pellumor::kOk;
}

}  // namespace refhost
