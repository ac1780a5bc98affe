-- The primary event handlers: `when mouseDown then ...` runs its statements before the event
-- goes to the sprite under the cursor and the movie scripts; dontPassEvent in them keeps the
-- event from those; EMPTY takes the handler away. (Sprite 1 of clicks.json is at 76-124 by
-- 64-96, a behaviour on it.)
global obj, clicked
obj = new(xtra "Pellumor")

on clickAt x, y
  setCursorPos(obj, 96 + x, 58 + y)
  SimulateClick(obj, 0)
end

on mouseDown
  put "mouseDown (movie)"
end

when mouseDown then put "primary mouseDown on" && the clickOn
put the mouseDownScript
clickAt(80, 70)
clickAt(400, 10)
when mouseDown then dontPassEvent
set the mouseUpScript to "put" && QUOTE & "primary mouseUp" & QUOTE
clickAt(80, 70)
the mouseDownScript = EMPTY
the mouseUpScript = EMPTY
put "none:" && (the mouseDownScript = EMPTY)
clickAt(80, 70)
-- An error in the text is placed at the event's statement, then in the text.
when mouseDown then put 1 + #a
clickAt(80, 70)
