#include "script/call.h"

#include "module/interface_object.h"
#include "script/selector_table.h"
#include "script/slot.h"

namespace pellumor {
namespace {

// Keeps the movie and score of one call for that call: a handler that calls the object
// again runs in a frame of its own, and each frame releases exactly what it obtained.
// The other per-call slots are not saved, so a method runs script (a handler, a sprite
// message, "do" or "put") only while it holds none of them.
class CallFrame {
public:
    explicit CallFrame(ScriptInstance& self) : self_(self), outerMovie_(self.movie), outerScore_(self.score) {
        self.movie = nullptr;
        self.score = nullptr;
    }
    ~CallFrame() {
        releaseSlot(self_.movie);
        releaseSlot(self_.score);
        self_.movie = outerMovie_;
        self_.score = outerScore_;
    }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

private:
    ScriptInstance& self_;
    HostMovie* outerMovie_;
    HostScore* outerScore_;
};

Result dispatch(ScriptInstance& self, CallInfo& info) {
    const SelectorRow* row = selectorRow(info.selector);
    if (row == nullptr) return kOk;
    // A row has either a method or a global handler; methods are by far the more frequent.
    if (row->method == nullptr) return row->global(self);
    // Element k holds argument k: reading arguments 1 to n needs n + 1 elements.
    if (row->argumentsRead > 0 && info.argCount <= row->argumentsRead) return ErrTooFewArguments;
    return row->method(self, info);
}

}  // namespace

ScriptInstance& scriptInstanceOf(void* scriptInterface) { return *ownerOf<ScriptInstance>(scriptInterface); }

Result callMethod(void* self, CallInfo* info) {
    ScriptInstance& instance = scriptInstanceOf(self);
    if (instance.player == nullptr) return ErrServiceMissing;
    CallFrame frame(instance);
    if (Result r = fill(instance.movie, [&](HostMovie** out) { return instance.player->getActiveMovie(out); }))
        return r;
    if (Result r = fill(instance.score, [&](HostScore** out) { return instance.movie->getScore(out); })) return r;
    return dispatch(instance, *info);
}

}  // namespace pellumor
