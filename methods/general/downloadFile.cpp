#include "methods/general/download_address.h"
#include "methods/methods.h"
#include "script/slot.h"

namespace pellumor::methods {
namespace {

// The host's setUrl flags for a web address, passed on as they are.
constexpr int32_t kUrlFlagA = 4;
constexpr int32_t kUrlFlagB = 1;
constexpr int32_t kUrlFlagC = 0;
// A URL file's stream buffers nothing of its own; opening it for reading starts the download.
constexpr uint32_t kStreamBufferSize = 0;
constexpr int32_t kOpenAccess = 0;
constexpr int32_t kOpenMode = 0;

template <class T>
Result createObject(ScriptInstance& self, const Guid& classId, const Guid& iid, T*& slot) {
    return fill(slot, [&](T** out) {
        return instanceCallback(self.header)->createInstance(&classId, &iid, reinterpret_cast<void**>(out));
    });
}

}  // namespace

// Starts the download of the default address and keeps its stream for isStreamDone.
// Each step needs what the one before made, so the first failure ends the method with its
// code; the slot holds a stream exactly when a download has begun.
Result downloadFile(ScriptInstance& self, CallInfo&) {
    // The new download replaces the last one, whatever becomes of it: no stream is dropped unreleased.
    releaseSlot(self.downloadStream);

    HostPathSpec* pathSpec = nullptr;
    SlotGuard<HostPathSpec> pathSpecHeld(pathSpec);
    HostFile* urlFile = nullptr;
    SlotGuard<HostFile> urlFileHeld(urlFile);
    HostStream* stream = nullptr;
    SlotGuard<HostStream> streamHeld(stream);

    if (Result r = createObject(self, ids::PathSpecClass, ids::HostPathSpec, pathSpec)) return r;
    if (Result r = createObject(self, ids::UrlFileClass, ids::HostFile, urlFile)) return r;
    if (Result r = pathSpec->setUrl(kDefaultDownloadAddress, kUrlFlagA, kUrlFlagB, kUrlFlagC)) return r;
    if (Result r = urlFile->setPathSpec(pathSpec)) return r;
    if (Result r = fill(stream, [&](HostStream** out) { return urlFile->getStream(kStreamBufferSize, out); }))
        return r;
    if (Result r = stream->open(kOpenAccess, kOpenMode)) return r;

    // The stream passes to the slot; the URL file object and then the path specification go.
    self.downloadStream = stream;
    stream = nullptr;
    return kOk;
}

}  // namespace pellumor::methods
