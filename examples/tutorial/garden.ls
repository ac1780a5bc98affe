-- The garden's movie script: the Xtra reads the movie, and on the noon frame it moves the
-- cursor onto the flower and clicks there, as a person would.
--   pellumor-run garden.ls --movie garden.json --play
global obj

on startMovie
  obj = new(xtra "Pellumor")
  put "casts:" && castCount(obj) && "frames:" && movieProp(obj, "lastFrame")
  put "the flower is member" && memNameToInd(obj, 1, "flower")
  -- The whole score as a filmloop, member 10, named for the filmstrip's picture.
  movieToLoop(obj, 10)
  setCastMemProp(obj, 10, "name", "garden loop")
end

on enterFrame
  put "frame" && the frame && labelName(obj, the frame)
end

on exitFrame
  if the frame = labelFrame(obj, "noon") then clickOn(2)
end

-- The stage's top left corner is where getStageRect puts the stage on the screen.
on clickOn channel
  stage = getStageRect(obj)
  setCursorPos(obj, stage.left + sprite(channel).locH, stage.top + sprite(channel).locV)
  SimulateClick(obj, 0)
end
