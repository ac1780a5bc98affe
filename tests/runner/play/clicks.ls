-- Clicks through the library reach the topmost sprite under the cursor (its behaviours), then
-- the movie scripts' handler; a click beside every sprite reaches the movie scripts alone. The
-- stage's place on the screen is the stage window's rectangle, as getStageRect reads it.
global obj, clicked
obj = new(xtra "Pellumor")

-- The stage window's rectangle on the screen: its left and top are the stage's (0, 0).
put getStageRect(obj)

on clickAt x, y
  clicked = 0
  setCursorPos(obj, 96 + x, 58 + y)
  SimulateClick(obj, 0)
  put "clicked" && clicked
end

on enterFrame
  put "-- frame" && the frame
  if the frame = 1 then
    clickAt(80, 70)     -- sprite 1 alone: 76-124 by 64-96
    clickAt(120, 100)   -- sprites 1 and 2 overlap: 2 is on top
    clickAt(124, 70)    -- just right of sprite 1, above sprite 2: no sprite
    clickAt(400, 300)   -- sprite 3: no behaviours, so the movie scripts alone
    clicked = 0
    setCursorPos(obj, 0, 0)
    SimulateClick(obj, 1)   -- the right button, off the stage
    put "clicked" && clicked
  else
    clickAt(100, 80)    -- where sprite 1 was in frame 1
    clickAt(300, 200)   -- sprite 2 moved here
  end if
end

on mouseDown
  put "mouseDown (movie)" && the frame
end
on mouseUp
  put "mouseUp (movie)" && the frame
end
on rightMouseUp
  put "rightMouseUp (movie)" && the frame
end
