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

// Reads the whole file that argument 2 names, opened as given and for reading only, into a
// new handle; the handle is unlocked again before this returns.
Result readFile(ScriptInstance& self, const CallInfo& info, OwnedHandle& handle) {
    MediaPathText path;
    if (Result r = textArgument(self, info, 2, path)) return r;
    MediaFileReader file;
    if (Result r = file.open(path.text)) return r;
    uint32_t count = 0;
    if (Result r = file.size(&count)) return r;
    if (!handle.make(count)) return ErrNoMediaHandle;
    // An empty handle has no bytes to lock.
    if (count == 0) return file.readWhole(nullptr, 0);
    const LockedHandle bytes(self.handles, handle.get());
    if (bytes.bytes() == nullptr) return ErrNoMediaHandle;
    return file.readWhole(bytes.bytes(), count);
}

}  // namespace

// Makes a bitmap member of cast 1 at the index that argument 1 names, whose composite media is
// the file's bytes. The file is read whole before the member is made, so a file that cannot be
// read leaves no member behind; a member made here that gets no media is deleted again. A
// member already at the index gets the media. The handle goes to the member or, on every path
// on which it does not, back with disposeHandle.
Result readMedia(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    SlotGuard<HostMember> member(self.member);
    if (Result r = firstCast(self, self.cast)) return r;
    NameText name;
    int32_t index = 0;
    if (Result r = memberIndexArgument(self, info, 1, self.cast, name, &index)) return r;

    OwnedHandle handle(self.handles);
    if (Result r = readFile(self, info, handle)) return r;

    Symbol bitmap = 0;
    symbolFor(self, kBitmapType, &bitmap);
    const bool created = self.cast->createMember(index, bitmap) == kOk;
    const auto undoCreate = [&] {
        releaseSlot(self.member);
        if (created) self.cast->deleteMember(index);
    };
    if (Result r = fill(self.member, [&](HostMember** out) { return self.cast->getMember(index, out); })) {
        undoCreate();
        return r;
    }
    MediaRecord media(self);
    if (Result r = media.describe(kCompositeLabel, kHandleFormat, handle.get())) {
        undoCreate();
        return r;
    }
    handle.passOn();
    const Result result = media.handOver([&](MediaInfo* record) { return self.member->setMedia(record); });
    if (result != kOk) undoCreate();
    return result;
}

}  // namespace pellumor::methods
