-- With --frames the playhead goes from the last frame back to the first; a go to a frame
-- that does not exist is an error at its place.
on enterFrame
  put "frame" && the frame
end
on stopMovie
  put "stopMovie"
  go to frame 5
end
