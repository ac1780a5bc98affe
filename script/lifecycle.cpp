/*
 * Gives a new script instance its host services and releases them again at its end. Init first
 * nulls all the slots, then asks the host's callback for each service and creates the file object.
 * The helpers ignore the result code of fill, which leaves a slot null on failure, so init judges
 * success by looking at the slots afterwards. A failed init keeps what it already obtained in the
 * slots, where the destroy hook looks for it.
 */
#include "script/lifecycle.h"

#include "script/script_instance.h"
#include "script/slot.h"

namespace pellumor {
namespace {

template <class T>
void queryService(ScriptInstance& self, const Guid& iid, T*& slot) {
    fill(slot, [&](T** out) {
        return instanceCallback(self.header)->queryService(&iid, reinterpret_cast<void**>(out));
    });
}

// The file object is created from a class id instead of being queried as a service; a failure
// likewise shows only as a null slot.
void createFileObject(ScriptInstance& self) {
    fill(self.file, [&](HostFile** out) {
        return instanceCallback(self.header)->createInstance(&ids::FileClass, &ids::HostFile,
                                                             reinterpret_cast<void**>(out));
    });
}

void emptyAllSlots(ScriptInstance& self) {
    self.handles = nullptr;
    self.appInfo = nullptr;
    self.file = nullptr;
    self.fileStream = nullptr;
    self.values = nullptr;
    self.colors = nullptr;
    self.lists = nullptr;
    self.stageWindow = nullptr;
    self.downloadStream = nullptr;
    self.appWindow = nullptr;
    self.player = nullptr;
    self.movie = nullptr;
    self.cast = nullptr;
    self.member = nullptr;
    self.score = nullptr;
    self.sprite = nullptr;
    self.media = nullptr;
}

}  // namespace

Result PELLUMOR_CALL scriptInit(void* instance) {
    ScriptInstance& self = *static_cast<ScriptInstance*>(instance);
    // The host's storage may hold anything; the destroy hook must find only real references.
    emptyAllSlots(self);
    queryService(self, ids::HostHandles, self.handles);
    queryService(self, ids::HostAppInfo, self.appInfo);
    createFileObject(self);
    queryService(self, ids::HostValues, self.values);
    queryService(self, ids::HostColors, self.colors);
    queryService(self, ids::HostLists, self.lists);
    queryService(self, ids::HostAppWindow, self.appWindow);
    // A missing app window ends init here, with player and media still null. Any other missing
    // service lets the remaining requests run and is reported by the final check.
    if (self.appWindow == nullptr) return ErrServiceMissing;
    queryService(self, ids::HostPlayer, self.player);
    queryService(self, ids::HostMedia, self.media);
    const bool complete = self.handles && self.appInfo && self.file && self.values && self.colors &&
                          self.lists && self.player && self.media;
    return complete ? kOk : ErrServiceMissing;
}

// Slots that are held only within a call or method are left out here. Since releaseSlot skips null
// slots, this also works after an init that stopped halfway.
void PELLUMOR_CALL scriptDestroy(void* instance) {
    ScriptInstance& self = *static_cast<ScriptInstance*>(instance);
    releaseSlot(self.handles);
    releaseSlot(self.appInfo);
    releaseSlot(self.values);
    releaseSlot(self.colors);
    releaseSlot(self.lists);
    releaseSlot(self.file);
    releaseSlot(self.appWindow);
    releaseSlot(self.player);
    releaseSlot(self.media);
    // A download must not outlive its object.
    releaseSlot(self.downloadStream);
}

}  // namespace pellumor
