-- A tour of the Pellumor Xtra: every method once, on the runner's default movie.
-- Run it with tools/run.sh. What depends on the host that runs it (handles, the desktop,
-- downloads) sits between "varies" lines, which the transcript test leaves uncompared.
global obj, runnerDesktop

on startMovie
  obj = new(xtra "Pellumor")
  put "-- MISC --"
  show "callAFunction", callAFunction(obj, #double, 21)
  callACommand(obj, #remember, "a command's argument")
  show "sendSpriteMsg", sendSpriteMsg(obj, 1, #spriteDouble, 4)
  show "moaFileWrite", moaFileWrite(obj, "first line")
  show "moaFileWrite again", moaFileWrite(obj, "second line")
  -- Handles, the stage's place and the download depend on the host that runs the tour.
  put "-- varies: handles, stage, download --"
  show "winGetParent", winGetParent(obj)
  show "getStageRect", getStageRect(obj)
  show "downloadFile", downloadFile(obj)
  show "isStreamDone", isStreamDone(obj)
  put "-- end of varying --"
  put "-- PLAYER --"
  show "resolveFName", resolveFName(obj, "no such file")
  show "typeCount", typeCount(obj)
  show "typeName", typeName(obj, "bitmap")
  dumpTypes
  dumpAppInfo
  -- The desktop: virtual off Windows; on Windows only with --desktop.
  put "-- varies: desktop --"
  if runnerDesktop <> #off then
    show "setResolution", setResolution(obj, 800, 600, 32)
    show "restoreResolution", restoreResolution(obj, 0)
    show "setCursorPos", setCursorPos(obj, 200, 150)
    show "SimulateClick", SimulateClick(obj, 1)
  end if
  put "-- end of varying --"
  show "playerProp", playerProp(obj, "floatPrecision")
  show "setPlayerProp", setPlayerProp(obj, "floatPrecision", 2)
  show "playerProp after", playerProp(obj, "floatPrecision")
  show "rgbToIndex", rgbToIndex(obj, [255, 0, 0])
  show "indexToRgb", indexToRgb(obj, 180)
  put "-- MOVIE --"
  show "castCount", castCount(obj)
  show "movieProp", movieProp(obj, "lastFrame")
  show "setMovieProp", setMovieProp(obj, "frame", 3)
  show "movieProp frame", obj.movieProp("frame")
  show "movieToLoop", movieToLoop(obj, 20)
  show "the new member", castMemProp(obj, 20, "type")
  show "loopToMovie", loopToMovie(obj, 2)
  show "lastFrame from the spinner", movieProp(obj, "lastFrame")
  show "loopToMovie back", loopToMovie(obj, 20)
  show "lastFrame again", movieProp(obj, "lastFrame")
  show "makeLoop", makeLoop(obj, 21, 1, 5, 3)
  show "the made loop", castMemProp(obj, 21, "type")
  show "labelFrame", labelFrame(obj, "main")
  show "labelName", labelName(obj, 5)
  show "setLabel", setLabel(obj, 2, "second")
  show "labelFrame after", labelFrame(obj, "second")
  show "addXcast", addXcast(obj, "Sounds", "sounds.cst")
  show "castCount after", castCount(obj)
  put "-- CAST --"
  show "castProp", castProp(obj, 2, "name")
  show "setCastProp", setCastProp(obj, "Extras", "preloadMode", 2)
  show "castProp after", castProp(obj, "Extras", "preloadMode")
  show "indexOfCast", indexOfCast(obj, "Extras")
  show "usedMemList", usedMemList(obj, 1)
  show "memNameToInd", memNameToInd(obj, 1, "box")
  show "createMem", createMem(obj, 1, 10, "text")
  show "deleteMem", deleteMem(obj, 1, 10)
  show "dupeMem", dupeMem(obj, 1, "logo", 2, 5)
  show "getCastSel", getCastSel(obj, 1)
  put "-- CASTMEM --"
  show "castMemProp", castMemProp(obj, "logo", "comments")
  show "setCastMemProp", setCastMemProp(obj, 3, "name", "headline")
  show "castMemProp after", castMemProp(obj, 3, "name")
  show "xferMedia", xferMedia(obj, 1, 8, "Composite", "moaHandle")
  -- Relative paths land in the movie's folder, where the runner runs the script.
  show "saveMedia", saveMedia(obj, 1, "logo.media")
  show "readMedia", readMedia(obj, 11, "logo.media")
  show "the read member", castMemProp(obj, 11, "type")
  put "-- SCORE SPRITE --"
  show "scoreSpriteProp", scoreSpriteProp(obj, 1, "loc")
  show "setScoreSpriteProp", setScoreSpriteProp(obj, 1, "blend", 40)
  show "scoreSpriteProp after", scoreSpriteProp(obj, 1, "blend")
  show "goMovie", goMovie(obj, "credits")
  show "castCount in credits", castCount(obj)
end

-- Prints a method's name and its result.
on show label, result
  put [label, result]
end

-- Reached by callAFunction and sendSpriteMsg.
on double n
  return n * 2
end

-- Reached by sendSpriteMsg: the sprite in channel 1 runs the movie's script.
on spriteDouble a, b, c
  put "spriteDouble got" && [a, b, c]
  return b * 2
end

-- Reached by callACommand.
on remember what
  put "remember got" && what
end
