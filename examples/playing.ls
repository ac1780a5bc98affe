-- A movie as an author makes one (playing.json): a ball rolls across the stage, a button's
-- behaviour takes the click, and a frame script holds the playhead on the "wait" frame until
-- the button is pressed. This script plays the visitor: after a few rounds it clicks the
-- button through the library's desktop methods.
--   pellumor-run playing.ls --movie playing.json --play --stage frames/
global obj, pressed, played, runnerDesktop
obj = new(xtra "Pellumor")
pressed = FALSE
played = 0

on enterFrame
  played = played + 1
  put "frame" && the frame && "(" & the frameLabel & ")" && "ball at" && sprite(1).loc
  if played = 9 then clickTheButton()
end

-- The button's sprite is at (560, 420) on the stage, and the stage's top left at (96, 58)
-- on the screen (getStageRect). On Windows the desktop is the system's, which the runner
-- leaves alone: the click is handed to the sprite as the host would hand it on.
on clickTheButton
  if runnerDesktop = #virtual then
    setCursorPos(obj, 96 + 560, 58 + 420)
    SimulateClick(obj, 0)
  else
    sendSprite(2, #mouseUp)
  end if
end

on mouseUp
  put "never: the button's behaviour took the click"
end

on stopMovie
  put "the movie ends at" && the frame
end
