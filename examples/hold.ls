-- The frame script of the "wait" frame: the playhead loops there until the button is
-- pressed, then goes on to "done".
global pressed

on exitFrame me
  if pressed then
    go to frame "done"
  else
    go to frame "wait"
  end if
end
