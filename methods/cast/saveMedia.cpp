#include "methods/cast/media_file.h"
#include "methods/cast/media_names.h"
#include "methods/methods.h"
#include "methods/support/arguments.h"
#include "methods/support/cast_argument.h"
#include "methods/support/media_record.h"
#include "methods/support/member_argument.h"
#include "methods/support/owned_handle.h"
#include "script/slot.h"

namespace pellumor::methods {
namespace {

// Writes the bytes of handle as the whole file that argument 2 names: the file is opened once
// the byte count is known, and the handle is locked only for the write.
Result writeHandle(ScriptInstance& self, const CallInfo& info, Handle handle) {
    MediaPathText path;
    if (Result r = textArgument(self, info, 2, path)) return r;
    if (handle == nullptr) return ErrNoMediaHandle;
    const uint32_t count = self.handles->handleSize(handle);
    MediaFileWriter file;
    if (Result r = file.open(path.text)) return r;
    // An empty handle has no bytes to lock.
    if (count != 0) {
        const LockedHandle bytes(self.handles, handle);
        if (bytes.bytes() == nullptr) return ErrNoMediaHandle;
        if (Result r = file.write(bytes.bytes(), count)) return r;
    }
    return file.finish();
}

}  // namespace

// Writes the composite media of a member of cast 1 to the path, which is opened as given; a
// file that was there stays as it was unless the whole write succeeds. The media is only read
// here, so it goes back to the host on every path; the member is let go as soon as its media
// is out, the cast last.
Result saveMedia(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    SlotGuard<HostMember> member(self.member);
    if (Result r = firstCast(self, self.cast)) return r;
    NameText name;
    const Result fetched = memberArgument(self, info, 1, self.cast, name, self.member);
    // The record is described whether or not the member came, and only then is the fetch's
    // code answered.
    MediaRecord media(self);
    const Result described = media.describe(kCompositeLabel, kHandleFormat);
    if (fetched != kOk) return fetched;
    if (described != kOk) return described;
    if (Result r = media.get([&](MediaInfo* record) { return self.member->getMedia(record); })) return r;
    releaseSlot(self.member);
    return writeHandle(self, info, media.data());
}

}  // namespace pellumor::methods
