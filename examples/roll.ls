-- A behaviour that rolls its sprite across the stage, speed pixels a frame, and round to
-- the left edge again past the right one. What it sets holds for the sprite's span.
property spriteNum, speed

on enterFrame me
  x = sprite(spriteNum).locH + speed
  if x > 640 then x = x - 640
  sprite(spriteNum).locH = x
end
