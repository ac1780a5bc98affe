-- pass leaves a handler; stopEvent and dontPassEvent mark the event being routed.
on mouseUp
  put "movie"
  stopEvent
  dontPassEvent
  pass
  put "never"
end
sendSprite(1, #mouseUp)
sendAllSprites(#mouseUp)
mouseUp()
