// The 48 script methods, by family. Each lives in methods/<family>/<name>.cpp.
#pragma once

#include "script/script_instance.h"

namespace pellumor::methods {

// General methods: handler calls, the text file and download, windows and mouse.
Result callAFunction(ScriptInstance& self, CallInfo& info);
Result callACommand(ScriptInstance& self, CallInfo& info);
// The result is stored before the write, so a failing write returns its code with the text already
// handed back.
Result moaFileWrite(ScriptInstance& self, CallInfo& info);
// With argCount 4 the handler gets two values: args[2], the message, and args[3].
Result sendSpriteMsg(ScriptInstance& self, CallInfo& info);
// A number that cannot be made is skipped, so the first element is the instance only if both were
// made.
Result winGetParent(ScriptInstance& self, CallInfo& info);
Result getStageRect(ScriptInstance& self, CallInfo& info);
Result downloadFile(ScriptInstance& self, CallInfo& info);
// The 0 or 1 is stored even when a query fails; without a download the script gets 0 and the call
// returns ErrNoDownload.
Result isStreamDone(ScriptInstance& self, CallInfo& info);
Result setResolution(ScriptInstance& self, CallInfo& info);
Result restoreResolution(ScriptInstance& self, CallInfo& info);
Result setCursorPos(ScriptInstance& self, CallInfo& info);
Result SimulateClick(ScriptInstance& self, CallInfo& info);
Result goMovie(ScriptInstance& self, CallInfo& info);

// Player queries.
Result resolveFName(ScriptInstance& self, CallInfo& info);
Result typeCount(ScriptInstance& self, CallInfo& info);
Result typeName(ScriptInstance& self, CallInfo& info);
// Without a CallInfo it can read no argument and set no result; its texts go out through the put
// handler, as in dumpAppInfo.
Result dumpTypes(ScriptInstance& self);
Result dumpAppInfo(ScriptInstance& self);
Result playerProp(ScriptInstance& self, CallInfo& info);
Result setPlayerProp(ScriptInstance& self, CallInfo& info);
Result rgbToIndex(ScriptInstance& self, CallInfo& info);
Result indexToRgb(ScriptInstance& self, CallInfo& info);

// The movie, its score and properties.
Result castCount(ScriptInstance& self, CallInfo& info);
Result movieProp(ScriptInstance& self, CallInfo& info);
Result setMovieProp(ScriptInstance& self, CallInfo& info);
Result movieToLoop(ScriptInstance& self, CallInfo& info);
Result loopToMovie(ScriptInstance& self, CallInfo& info);
// Arguments in order: destination, shown member, channel, frame count. A count below 1 still asks
// for the member and opens its score but writes no frame; a count of 3 places the sprite at 200,
// 205 and 210 on both axes.
Result makeLoop(ScriptInstance& self, CallInfo& info);
Result labelFrame(ScriptInstance& self, CallInfo& info);
Result labelName(ScriptInstance& self, CallInfo& info);
Result setLabel(ScriptInstance& self, CallInfo& info);
Result addXcast(ScriptInstance& self, CallInfo& info);
Result castMemProp(ScriptInstance& self, CallInfo& info);
Result setCastMemProp(ScriptInstance& self, CallInfo& info);
Result scoreSpriteProp(ScriptInstance& self, CallInfo& info);
// Unlike scoreSpriteProp, the change sits between beginUpdate and endUpdate; the code returned is
// that of setProp, not of the update calls.
Result setScoreSpriteProp(ScriptInstance& self, CallInfo& info);

// Casts and members.
Result castProp(ScriptInstance& self, CallInfo& info);
Result setCastProp(ScriptInstance& self, CallInfo& info);
Result indexOfCast(ScriptInstance& self, CallInfo& info);
Result usedMemList(ScriptInstance& self, CallInfo& info);
Result memNameToInd(ScriptInstance& self, CallInfo& info);
Result createMem(ScriptInstance& self, CallInfo& info);
Result deleteMem(ScriptInstance& self, CallInfo& info);
Result dupeMem(ScriptInstance& self, CallInfo& info);
Result getCastSel(ScriptInstance& self, CallInfo& info);
Result xferMedia(ScriptInstance& self, CallInfo& info);
Result saveMedia(ScriptInstance& self, CallInfo& info);
Result readMedia(ScriptInstance& self, CallInfo& info);

}  // namespace pellumor::methods
