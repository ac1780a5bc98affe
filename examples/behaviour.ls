-- A behaviour on a sprite that the library's sendSpriteMsg reaches: it moves its sprite,
-- and the script reads the sprite's loc back: the language sees the sprite on the stage, the
-- library's scoreSpriteProp the score, which a script's set leaves as it was.
--   pellumor-run behaviour.ls --movie behaviour.json
on startMovie
  obj = new(xtra "Pellumor")
  put "sprite 1 starts at" && sprite(1).loc
  -- 3 steps (the score's property) of 5 right and 2 up; sendSpriteMsg answers no value.
  sendSpriteMsg(obj, 1, #nudge, 5, -2)
  put "sprite 1 is now at" && sprite(1).loc && "and the score still has" && scoreSpriteProp(obj, 1, "loc")
  -- Sprite 2 has no behaviour: the message passes, and nothing moves.
  sendSpriteMsg(obj, 2, #nudge, 5, -2)
  put "sprite 2 stays at" && sprite(2).loc
end
