#include "script/call.h"

#include "module/interface_object.h"
#include "script/call_frame.h"
#include "script/selector_table.h"

namespace pellumor {
namespace {

// A selector without a method: the movie and its score are fetched and released, and the
// call answers 0. A function of its own, so that callMethod itself holds no frame and passes
// each selector straight on to its entry.
[[gnu::noinline]] Result frameAlone(ScriptInstance& instance) {
    return inCallFrame(instance, [] { return kOk; });
}

}  // namespace

ScriptInstance& scriptInstanceOf(void* scriptInterface) { return *ownerOf<ScriptInstance>(scriptInterface); }

Result callMethod(void* self, CallInfo* info) {
    ScriptInstance& instance = scriptInstanceOf(self);
    if (instance.player == nullptr) return ErrServiceMissing;
    // A selector's entry fetches the active movie and its score, checks the argument count
    // and runs the method (script/selector_table.cpp); any other selector gets the frame alone.
    if (const SelectorRow* row = selectorRow(info->selector)) return row->entry(instance, *info);
    return frameAlone(instance);
}

}  // namespace pellumor
