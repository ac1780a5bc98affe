// The selectors by method name, as a host numbers the method lines of the message table.
#pragma once

#include <cstdint>

namespace refhost::sel {

// The numbers run from 1 to 48 without a gap, in the order of the method lines. A line put into
// the middle of the table moves every number after it, so the constants below it must move too.
constexpr int32_t callAFunction = 1;
constexpr int32_t callACommand = 2;
constexpr int32_t moaFileWrite = 3;
constexpr int32_t sendSpriteMsg = 4;
constexpr int32_t winGetParent = 5;
constexpr int32_t getStageRect = 6;
constexpr int32_t downloadFile = 7;
constexpr int32_t isStreamDone = 8;
constexpr int32_t resolveFName = 9;
constexpr int32_t typeCount = 10;
constexpr int32_t typeName = 11;
constexpr int32_t dumpTypes = 12;
constexpr int32_t dumpAppInfo = 13;
constexpr int32_t setResolution = 14;
constexpr int32_t restoreResolution = 15;
constexpr int32_t setCursorPos = 16;
// The one name here that begins with a capital letter.
constexpr int32_t SimulateClick = 17;
// A property's reader and its setter take neighbouring numbers: 18 and 19 here, then 24 and 25, 33
// and 34, 42 and 43, 47 and 48.
constexpr int32_t playerProp = 18;
constexpr int32_t setPlayerProp = 19;
constexpr int32_t rgbToIndex = 20;
constexpr int32_t indexToRgb = 21;
constexpr int32_t goMovie = 22;
constexpr int32_t castCount = 23;
constexpr int32_t movieProp = 24;
constexpr int32_t setMovieProp = 25;
constexpr int32_t movieToLoop = 26;
constexpr int32_t loopToMovie = 27;
constexpr int32_t makeLoop = 28;
constexpr int32_t labelFrame = 29;
constexpr int32_t labelName = 30;
constexpr int32_t setLabel = 31;
constexpr int32_t addXcast = 32;
constexpr int32_t castProp = 33;
constexpr int32_t setCastProp = 34;
constexpr int32_t indexOfCast = 35;
constexpr int32_t usedMemList = 36;
constexpr int32_t memNameToInd = 37;
constexpr int32_t createMem = 38;
constexpr int32_t deleteMem = 39;
constexpr int32_t dupeMem = 40;
constexpr int32_t getCastSel = 41;
constexpr int32_t castMemProp = 42;
constexpr int32_t setCastMemProp = 43;
constexpr int32_t xferMedia = 44;
constexpr int32_t saveMedia = 45;
constexpr int32_t readMedia = 46;
constexpr int32_t scoreSpriteProp = 47;
// The highest number in use; a method line added at the end of the table would take 49.
constexpr int32_t setScoreSpriteProp = 48;

}  // namespace refhost::sel
