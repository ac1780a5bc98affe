-- Without --play, halt leaves every handler running and ends the run with no error.
on startMovie
  put "before"
  stop
  put "not reached"
end
on stop
  put "the frame" && the frame
  go to frame "MAIN"
  put "then" && the frame
  halt
  put "not reached either"
end
