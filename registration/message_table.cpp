// The message table: the text that declares the script class and its methods.
// Its method lines, in order, number the selectors that Call dispatches on.
#include "registration/message_table.h"

namespace pellumor {

// Spells out the script interface the module offers, as one text cut into two constant pieces.
// Register copies the first piece by its length and the second up to its terminating zero into one
// buffer for the host's registry, so a zero byte inside would cut the text short. The compile-time
// checks tie the text to the sizes the header states. Adding, removing or moving a method line
// shifts the selectors after it, and Call's dispatch must follow. Two dashes start a comment, a
// star before a name declares a global handler, and a star ending the arguments admits further
// ones.
const char kMessageTableHead[] =
    "xtra Pellumor -- this Xtra provides access to various movie components\n"
    "new object me\n"
    "-- MISC --\n"
    "callAFunction object me, symbol otherHandler, * -- call another function handler\n"
    "callACommand  object me, symbol otherHandler, * -- call another command (no result) handler\n"
    "moaFileWrite  object me, any data -- write to file \" MYFILE_NAME \" using IMoaFile, returns current contents\n"
    "sendSpriteMsg object me, any sprite, symbol message, * -- send message to sprite\n"
    "winGetParent  object me -- Returns app instance and main window (only useful on Win)\n"
    "getStageRect  object me -- Returns stage's rect in screen coordinates\n"
    "downloadFile  object me -- Begins downloading other file\n"
    "isStreamDone  object me -- Determines whether file has completed download or not\n"
    "-- PLAYER --\n"
    "resolveFName object me, string fileName -- resolve filename\n"
    "typeCount object me -- get # cmtypes\n"
    "typeName object me, string typeSymbol -- get displayname of cmtype\n"
    "* dumpTypes -- dump list of cmtypes\n"
    "* dumpAppInfo -- dump app info\n"
    "setResolution object me, integer width, integer height, integer depth -- changes the resolution\n"
    "restoreResolution object me, integer dummy  -- restores the resolution\n"
    "setCursorPos object me, integer x, integer y -- Sets the cursor pos\n"
    "SimulateClick object me, integer button -- Simulates a click\n"
    "playerProp object me, string prop -- Get player prop\n"
    "setPlayerProp object me, string prop, any value -- Set player prop\n"
    "rgbToIndex object me, list rgb\n"
    "indexToRgb object me, integer index\n"
    "goMovie object me, string movie -- Go to a movie\n";

// Follows the head with nothing between them, because the goMovie line brings its own line feed.
// Adjacent literals are joined the same way, so a line without its \n would run into the next,
// whose method could vanish into the comment before it.
const char kMessageTableTail[] =
    "-- MOVIE --\n"
    "castCount object me -- get # casts in active movie\n"
    "movieProp object me, string prop -- Get movie prop\n"
    "setMovieProp object me, string prop, any value -- Set movie prop\n"
    "movieToLoop object me, integer memIndex -- New filmloop from movie score\n"
    "loopToMovie object me, integer memIndex -- Set movie score from filmloop\n"
    "makeLoop object me, integer destMemInd, integer runMemInd, integer chanInd, integer nFrames -- make filmloop\n"
    "labelFrame object me, string labelName -- frame# from label\n"
    "labelName object me, integer frameNum -- label from frame#\n"
    "setLabel object me, integer frmNum, any lblstr\n"
    "addXcast object me, string name, string path\n"
    "-- CAST --\n"
    "castProp object me, any cast, string propName -- Get cast prop\n"
    "setCastProp object me, any cast, string propName, any value -- Set cast prop\n"
    "indexOfCast object me, any cast -- Get cast ind in active movie\n"
    "usedMemList object me, any cast -- list used indexes in cast\n"
    "memNameToInd object me, any cast, string memName -- get mem ind from name\n"
    "createMem object me, any cast, integer memInd, string typeSymbol -- create mem\n"
    "deleteMem object me, any cast, any mem -- delete mem from cast\n"
    "dupeMem object me, any srcCast, any srcMem, any dstCast, any dstMem -- dupe mem\n"
    "getCastSel object me, any cast -- Get cast selection as a list of cast members\n"
    "-- CASTMEM --\n"
    "castMemProp object me, any castmem, string prop -- Get castmem prop (cast#1)\n"
    "setCastMemProp object me, any castmem, string prop, any value -- Set mem prop (cast#1)\n"
    "xferMedia object me, any srcCMem, any dstCMem, string label, string format -- xfer media (cast#1)\n"
    "saveMedia object me, any srcCMem, string pathname -- Save media as composite to pathname\n"
    "readMedia object me, any dstCMem, string pathname -- Read composite media from pathname into a #bitmap\n"
    "-- SCORE SPRITE --\n"
    "scoreSpriteProp object me, int chanInd, string prop -- Get score sprite prop\n"
    "setScoreSpriteProp object me, int chanInd, string prop, any value -- Set score sprite prop\n";

}  // namespace pellumor

namespace pellumor {

// Computed here because the header declares the array without a bound, where sizeof cannot be
// used. The subtraction drops the terminating zero, so that the tail is copied over it.
const size_t kMessageTableHeadLength = sizeof(kMessageTableHead) - 1;

// Each sizeof counts a terminating zero, hence the two subtractions. An edit that changes the
// text's total length stops the build here until kMessageTableLength is updated.
static_assert(sizeof(kMessageTableHead) - 1 + sizeof(kMessageTableTail) - 1 == kMessageTableLength,
              "the two pieces make the whole table");
// With 3478 characters and the zero, the table takes 3479 of the 3480 bytes: one more character
// still fits, a second needs a larger buffer.
static_assert(kMessageTableLength + 1 <= kMessageTableBufferSize, "the table fits its buffer");

}  // namespace pellumor
