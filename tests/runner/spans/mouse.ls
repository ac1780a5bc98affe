-- The mouse on the stage, from the virtual desktop's cursor and buttons (the library's
-- setCursorPos and SimulateClick): the mouseLoc, mouseH, mouseV, rollOver, the mouseDown,
-- the clickOn, the clickLoc; and mouseEnter, mouseWithin (each frame the cursor rests on the
-- sprite) and mouseLeave, which come between enterFrame and exitFrame.
global obj
obj = new(xtra "Pellumor")
on place x, y
  -- The stage's (0, 0) is the stage window's top left on the screen (96, 58).
  setCursorPos(obj, 96 + x, 58 + y)
end
on enterFrame
  put "frame" && the frame && "the mouseLoc" && the mouseLoc && the mouseH && the mouseV && "rollOver" && the rollOver && rollOver(1)
  if the frame = 1 then place(100, 80)
  if the frame = 2 then
    SimulateClick(obj, 0)
    put "after the click: the mouseDown" && the mouseDown && "the clickOn" && the clickOn && "the clickLoc" && the clickLoc
  end if
  if the frame = 3 then place(300, 300)
end
on exitFrame
  put "exitFrame" && the frame
end
