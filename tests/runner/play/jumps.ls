-- go to frame n and "label", go loop, go next, go previous and halt, each at the end of the
-- frame it was given in; halt leaves the handler at once and stopMovie still comes.
global n
n = 0
on exitFrame
  n = n + 1
  put "exitFrame" && n && "at" && the frame
  case n of
    1: go to frame 3
    2: go loop
    3: go previous
    4: go next
    5: go to frame "intro"
    6: go to "loop"
    7: halt
  end case
  put "after the go"
end
on stopMovie
  put "stopMovie at" && the frame
end
