-- The frame events in the host's order, to the sprites' behaviours and then to the movie
-- scripts; the library sees the playhead.
global obj
obj = new(xtra "Pellumor")
put "top level" && the frame
on prepareMovie
  put "prepareMovie" && the frame
end
on startMovie
  put "startMovie" && the frame
end
on prepareFrame
  put "prepareFrame (movie)" && the frame
end
on enterFrame
  put "enterFrame (movie)" && the frame && "movieProp frame" && movieProp(obj, "frame") && "label" && labelName(obj, movieProp(obj, "frame"))
end
on exitFrame
  put "exitFrame (movie)" && the frame
end
on stopMovie
  put "stopMovie" && the frame
end
