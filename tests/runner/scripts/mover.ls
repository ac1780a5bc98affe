-- A behaviour: the sprites of channels 1 and 3 have it (behaviours.json), channel 1's with
-- a speed from the score.
property spriteNum, speed

on new me
  if voidP(speed) then speed = 1
  -- a behaviour needs no "return me": the sprite keeps the instance made for it
end

on beginSprite me
  put "beginSprite of" && spriteNum && "at speed" && me.speed
end

on moveBy me, message, dx
  put "moveBy" && message && dx && "in" && spriteNum
  return dx * speed
end
