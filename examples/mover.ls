-- A behaviour (behaviour.json puts it on the ball's sprite): a message "nudge" moves its
-- sprite by the distance given, as many steps as the score says.
property spriteNum, steps

on beginSprite me
  put "the mover is on sprite" && spriteNum & ", at" && sprite(spriteNum).loc
end

-- The library's sendSpriteMsg hands the message itself over first.
on nudge me, message, dx, dy
  repeat with i = 1 to steps
    sprite(spriteNum).loc = point(sprite(spriteNum).locH + dx, sprite(spriteNum).locV + dy)
  end repeat
end
