-- A behaviour: the sprites of channels 1 and 3 have it (behaviours.json).
on beginSprite me
  put "beginSprite of" && getaSpriteNum(me)
end

on getaSpriteNum me
  return "the behaviour in" && ilk(me)
end

on moveBy me, message, dx
  put "moveBy" && message && dx
  return dx + 1
end
