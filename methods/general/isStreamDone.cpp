#include "methods/methods.h"
#include "methods/support/result_value.h"

namespace pellumor::methods {
namespace {

struct DownloadState {
    Result status;
    bool finished;
};

// A finished download has its position at its end. A query that fails while the bytes are on
// their way leaves it unfinished; any other failure is a broken download, which counts as finished.
DownloadState sample(HostStream* stream) {
    if (stream == nullptr) return {ErrNoDownload, false};
    uint32_t end = 0;
    uint32_t position = 0;
    Result status = stream->getEnd(&end);
    if (status == kOk) status = stream->getPosition(&position);
    if (status == kOk) return {kOk, position >= end};
    return {status, status != ErrStreamPending};
}

}  // namespace

// Result 1 when the current download counts as finished, else 0; the code of the failing query.
Result isStreamDone(ScriptInstance& self, CallInfo& info) {
    const DownloadState state = sample(self.downloadStream);
    storeIntegerResult(self, info, state.finished ? 1 : 0);
    return state.status;
}

}  // namespace pellumor::methods
