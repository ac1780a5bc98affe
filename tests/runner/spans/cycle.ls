-- A full frame cycle: two spans one after the other in channel 1 (each with behaviours of
-- its own, made afresh), a span of channel 2 across them, a frame script on frame 2, an
-- actor in the actorList (stepFrame each frame and at updateStage), and the movie scripts,
-- in the host's order.
global actor
actor = new(script "actor")
add the actorList, actor
on prepareMovie
  put "prepareMovie"
end
on startMovie
  put "startMovie"
  updateStage
end
on prepareFrame
  put "movie prepareFrame at" && the frame
end
on enterFrame
  put "movie enterFrame at" && the frame
end
on exitFrame
  put "movie exitFrame at" && the frame
end
on stopMovie
  put "stopMovie at" && the frame && "actors" && count(the actorList)
end
