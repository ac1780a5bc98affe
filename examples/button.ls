-- A button: its behaviour takes the click (no pass: the movie scripts never see it) and
-- turns the button green for the rest of its span.
property spriteNum
global pressed

on mouseUp me
  put "the button takes the click at frame" && the frame
  pressed = TRUE
  sprite(spriteNum).color = rgb("#339933")
end
