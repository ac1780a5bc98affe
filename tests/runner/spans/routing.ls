-- A sprite's message goes to its behaviours (each that has the handler), then its member's
-- script, then the frame script, then the movie scripts: the first place that has the handler
-- takes it, and it goes on only where the handler says pass; stopEvent (and the older
-- dontPassEvent) keeps it from the behaviours after and from every place below. sendSprite,
-- the library's sendSpriteMsg and sendAllSprites are routed alike.
global obj
obj = new(xtra "Pellumor")
on startMovie
  put "-- 1: a behaviour takes it"
  sendSprite(1, #mouseUp)
  put "-- 2: every behaviour that has it, one passes: on to the member's script"
  sendSprite(2, #mouseUp)
  put "-- 3: stopEvent"
  sendSprite(3, #ping)
  put "-- 5: dontPassEvent"
  sendSprite(5, #ping)
  put "-- 4: no behaviour, no member script: the frame script passes, the movie scripts"
  sendSprite(4, #mouseUp)
  put "-- 1: the member's script passes ping, the frame script takes it"
  sendSprite(1, #ping)
  put "-- the library's sendSpriteMsg, to sprite 3"
  sendSpriteMsg(obj, 3, #ping)
  put "-- sendAllSprites: each sprite's behaviours, stopEvent within a sprite"
  sendAllSprites(#ping)
  put "-- a message no sprite's behaviour has: past them, once"
  sendAllSprites(#nobodyHasThis)
  put "-- pass in a handler called by name leaves it"
  passing()
end
on mouseUp
  put "the movie scripts take mouseUp"
end
on nobodyHasThis
  put "the movie scripts take nobodyHasThis"
end
on passing
  put "before pass"
  pass
  put "never"
end
