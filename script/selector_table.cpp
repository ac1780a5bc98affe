#include "script/selector_table.h"

#include "methods/methods.h"

namespace pellumor {
namespace {

using namespace methods;

// Row k is selector k + 1: the order of the method lines of the message table.
const SelectorRow kSelectorTable[kSelectorCount] = {
    {callAFunction, nullptr, 1},  // 1
    {callACommand, nullptr, 1},  // 2
    {moaFileWrite, nullptr, 1},  // 3
    {sendSpriteMsg, nullptr, 2},  // 4
    {winGetParent, nullptr, 0},  // 5
    {getStageRect, nullptr, 0},  // 6
    {downloadFile, nullptr, 0},  // 7
    {isStreamDone, nullptr, 0},  // 8
    {resolveFName, nullptr, 1},  // 9
    {typeCount, nullptr, 0},  // 10
    {typeName, nullptr, 1},  // 11
    {nullptr, dumpTypes, 0},  // 12
    {nullptr, dumpAppInfo, 0},  // 13
    {setResolution, nullptr, 3},  // 14
    {restoreResolution, nullptr, 0},  // 15
    {setCursorPos, nullptr, 2},  // 16
    {SimulateClick, nullptr, 1},  // 17
    {playerProp, nullptr, 1},  // 18
    {setPlayerProp, nullptr, 2},  // 19
    {rgbToIndex, nullptr, 1},  // 20
    {indexToRgb, nullptr, 1},  // 21
    {goMovie, nullptr, 1},  // 22
    {castCount, nullptr, 0},  // 23
    {movieProp, nullptr, 1},  // 24
    {setMovieProp, nullptr, 2},  // 25
    {movieToLoop, nullptr, 1},  // 26
    {loopToMovie, nullptr, 1},  // 27
    {makeLoop, nullptr, 4},  // 28
    {labelFrame, nullptr, 1},  // 29
    {labelName, nullptr, 1},  // 30
    {setLabel, nullptr, 2},  // 31
    {addXcast, nullptr, 2},  // 32
    {castProp, nullptr, 2},  // 33
    {setCastProp, nullptr, 3},  // 34
    {indexOfCast, nullptr, 1},  // 35
    {usedMemList, nullptr, 1},  // 36
    {memNameToInd, nullptr, 2},  // 37
    {createMem, nullptr, 3},  // 38
    {deleteMem, nullptr, 2},  // 39
    {dupeMem, nullptr, 4},  // 40
    {getCastSel, nullptr, 1},  // 41
    {castMemProp, nullptr, 2},  // 42
    {setCastMemProp, nullptr, 3},  // 43
    {xferMedia, nullptr, 4},  // 44
    {saveMedia, nullptr, 2},  // 45
    {readMedia, nullptr, 2},  // 46
    {scoreSpriteProp, nullptr, 2},  // 47
    {setScoreSpriteProp, nullptr, 3},  // 48
};

}  // namespace

const SelectorRow* selectorRow(int32_t selector) {
    // Unsigned after subtracting one, so 0 and every negative selector fall outside.
    const uint32_t index = static_cast<uint32_t>(selector) - 1u;
    return index < static_cast<uint32_t>(kSelectorCount) ? &kSelectorTable[index] : nullptr;
}

}  // namespace pellumor
