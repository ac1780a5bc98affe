-- A behaviour: the flower grows a step higher on each frame it is on the stage, and says so
-- when it is clicked. garden.json puts it on the sprite in channel 2, with its step.
property spriteNum, step, height

on beginSprite me
  height = 0
  put "the flower comes up at" && sprite(spriteNum).loc
end

on enterFrame me
  height = height + step
  sprite(spriteNum).locV = 360 - height
end

on mouseUp me
  put "the flower was clicked in frame" && the frame && "at" && sprite(spriteNum).loc
end

on endSprite me
  put "the flower goes in frame" && the frame
end
