-- Labels and markers while the score plays: label("name"), marker(n) (0 the marker at or
-- before the frame, 1 the next, -1 the one before), the frameLabel, the labelList, go to
-- marker(n), go to the frame (the frame again: no new frame's sprites), the lastFrame; play
-- frame, and play done back to the frame it came from (a play done with none to end does
-- nothing); and the timer from startTimer.
global n
n = 0
on startMovie
  put "labels:" && the labelList
  put "the lastFrame" && the lastFrame && "label('loop')" && label("loop") && "label('nowhere')" && label("nowhere")
  startTimer
  put "the timer starts below a second:" && (the timer < 60)
end
on exitFrame
  n = n + 1
  put the frame && "label" && the frameLabel && "markers" && marker(-1) && marker(0) && marker(1) && marker(2)
  if n = 4 then go to marker(0)
  if n = 6 then go to the frame
  if n = 7 then play frame "intro"
  if n = 9 then play done
  if n = 11 then play done
end
