-- A movie that stays on its frame: --frames plays that many, --max-frames bounds the rest.
on exitFrame
  put "frame" && the frame
  go to the frame
end
