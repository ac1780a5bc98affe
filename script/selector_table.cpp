#include "script/selector_table.h"

#include "methods/methods.h"
#include "script/call_frame.h"

namespace pellumor {
namespace {

using namespace methods;

// Each entry is a whole call of its selector and calls its method directly, so that a
// method's code can be inlined into its entry: Call passes a selector on with one jump, and
// no call pays for a dispatcher's frame of its own.
template <InstanceMethod Method, int32_t Reads>
Result methodEntry(ScriptInstance& self, CallInfo& info) {
    return inCallFrame(self, [&] {
        // Element k holds argument k: reading arguments 1 to n needs n + 1 elements.
        if (Reads > 0 && info.argCount <= Reads) return ErrTooFewArguments;
        return Method(self, info);
    });
}

template <GlobalHandler Handler>
Result globalEntry(ScriptInstance& self, CallInfo&) {
    return inCallFrame(self, [&] { return Handler(self); });
}

template <InstanceMethod Method, int32_t Reads>
constexpr SelectorRow method() {
    return {Method, nullptr, Reads, methodEntry<Method, Reads>};
}

template <GlobalHandler Handler>
constexpr SelectorRow global() {
    return {nullptr, Handler, 0, globalEntry<Handler>};
}

}  // namespace

// Row k is selector k + 1: the order of the method lines of the message table.
const SelectorRow kSelectorTable[kSelectorCount] = {
    method<callAFunction, 1>(),  // 1
    method<callACommand, 1>(),  // 2
    method<moaFileWrite, 1>(),  // 3
    method<sendSpriteMsg, 2>(),  // 4
    method<winGetParent, 0>(),  // 5
    method<getStageRect, 0>(),  // 6
    method<downloadFile, 0>(),  // 7
    method<isStreamDone, 0>(),  // 8
    method<resolveFName, 1>(),  // 9
    method<typeCount, 0>(),  // 10
    method<typeName, 1>(),  // 11
    global<dumpTypes>(),  // 12
    global<dumpAppInfo>(),  // 13
    method<setResolution, 3>(),  // 14
    method<restoreResolution, 0>(),  // 15
    method<setCursorPos, 2>(),  // 16
    method<SimulateClick, 1>(),  // 17
    method<playerProp, 1>(),  // 18
    method<setPlayerProp, 2>(),  // 19
    method<rgbToIndex, 1>(),  // 20
    method<indexToRgb, 1>(),  // 21
    method<goMovie, 1>(),  // 22
    method<castCount, 0>(),  // 23
    method<movieProp, 1>(),  // 24
    method<setMovieProp, 2>(),  // 25
    method<movieToLoop, 1>(),  // 26
    method<loopToMovie, 1>(),  // 27
    method<makeLoop, 4>(),  // 28
    method<labelFrame, 1>(),  // 29
    method<labelName, 1>(),  // 30
    method<setLabel, 2>(),  // 31
    method<addXcast, 2>(),  // 32
    method<castProp, 2>(),  // 33
    method<setCastProp, 3>(),  // 34
    method<indexOfCast, 1>(),  // 35
    method<usedMemList, 1>(),  // 36
    method<memNameToInd, 2>(),  // 37
    method<createMem, 3>(),  // 38
    method<deleteMem, 2>(),  // 39
    method<dupeMem, 4>(),  // 40
    method<getCastSel, 1>(),  // 41
    method<castMemProp, 2>(),  // 42
    method<setCastMemProp, 3>(),  // 43
    method<xferMedia, 4>(),  // 44
    method<saveMedia, 2>(),  // 45
    method<readMedia, 2>(),  // 46
    method<scoreSpriteProp, 2>(),  // 47
    method<setScoreSpriteProp, 3>(),  // 48
};

}  // namespace pellumor
