/*
 * Answers the module's calls on two kinds of file object: one backed by a path on disk, the other
 * by a path specification whose address is downloaded. An operation first passes enter(), which
 * may return a refusal to hand straight back, and gives its result through answer() or
 * answerValue(). Setting the name or the path specification comes first, since getStream depends
 * on what it stored.
 */
#include "refhost/files/file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "refhost/core/context.h"
#include "refhost/files/native_path.h"

namespace fs = std::filesystem;

namespace refhost {
namespace {

// Makes a name fit to record before it has been checked: a null or poisoned pointer becomes a
// marker instead of being read as text.
std::string readable(const char* text) {
    if (text == nullptr) return "<null>";
    return isPoisonText(text) ? "<poison>" : text;
}

}  // namespace

pellumor::Result File::setFileNameOp(const char* name) {
    if (pellumor::Result r = enter("HostFile.setFileName", readable(name))) return answer(r);
    // checkText comes first so that name[0] is read only after it passes. A refused name leaves
    // the earlier path in place.
    if (!world().checkText(name, "HostFile.setFileName") || name[0] == '\0') return answer(ErrBadValue);
    path_ = files_.place(name);
    return answer(pellumor::kOk);
}

pellumor::Result File::getStreamOp(uint32_t bufferSize, pellumor::HostStream** out) {
    if (pellumor::Result r = enter("HostFile.getStream", std::to_string(bufferSize))) return poisonOut(out), answer(r);
    if (path_.empty()) return poisonOut(out), answer(ErrNotFound);
    return answer(handOut<pellumor::HostStream>(world().make<Stream>(path_, bufferSize), out));
}

int32_t File::existsOp() {
    // The answer is a plain number, so a refusal from enter() also reads as 0.
    if (enter("HostFile.exists") != pellumor::kOk || path_.empty()) return answerValue(0);
    std::error_code error;
    return answerValue(fs::is_regular_file(pathOf(path_), error) ? 1 : 0);
}

pellumor::Result File::createFileOp() {
    if (pellumor::Result r = enter("HostFile.createFile")) return answer(r);
    if (path_.empty()) return answer(ErrNotFound);
    std::error_code error;
    // This check must precede the stream below, since opening for output would empty an existing
    // file. A folder of that name is refused too, although existsOp() answers 0 for it.
    if (fs::exists(pathOf(path_), error)) return answer(ErrRefused);
    std::ofstream made(path_, std::ios::binary);
    return answer(made.is_open() ? pellumor::kOk : ErrRefused);
}

pellumor::Result File::setPathSpecOp(pellumor::HostPathSpec*) {
    if (pellumor::Result r = enter("HostFile.setPathSpec")) return answer(r);
    return answer(ErrRefused);
}

pellumor::Result UrlFile::setFileNameOp(const char* name) {
    if (pellumor::Result r = enter("HostFile.setFileName", readable(name))) return answer(r);
    return answer(ErrRefused);
}

pellumor::Result UrlFile::getStreamOp(uint32_t bufferSize, pellumor::HostStream** out) {
    if (pellumor::Result r = enter("HostFile.getStream", std::to_string(bufferSize))) return poisonOut(out), answer(r);
    // The address is looked at now, not when the specification was set.
    if (pathSpec_ == nullptr || !pathSpec_->hasUrl()) return poisonOut(out), answer(ErrNotFound);
    return answer(handOut<pellumor::HostStream>(world().make<DownloadStream>(files_, pathSpec_->url()), out));
}

int32_t UrlFile::existsOp() { return enter("HostFile.exists"), answerValue(0); }

pellumor::Result UrlFile::createFileOp() {
    if (pellumor::Result r = enter("HostFile.createFile")) return answer(r);
    return answer(ErrRefused);
}

pellumor::Result UrlFile::setPathSpecOp(pellumor::HostPathSpec* spec) {
    if (pellumor::Result r = enter("HostFile.setPathSpec")) return answer(r);
    PathSpec* given = world().find<PathSpec>(spec);
    if (given == nullptr) {
        world().problem("HostFile.setPathSpec was given a pointer that is no path specification of this host");
        return answer(ErrBadValue);
    }
    // This is only reported; the specification is still accepted.
    if (given->moduleRefs() <= 0)
        world().problem("HostFile.setPathSpec was given a path specification the module holds no reference to");
    pathSpec_ = given;
    return answer(pellumor::kOk);
}

}  // namespace refhost
