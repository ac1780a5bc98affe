-- What a script sets on a sprite holds for the rest of its span, frame after frame (the
-- walker's 5 pixels a frame; sprite 2's locV, set after its keyframe at frame 6), and the channel
-- follows the score again when the span ends; a span entered again starts afresh. The library
-- reads the score, which the sets leave alone; what it changes there shows where no set
-- hides it. A puppet sprite keeps what was set past its span. A go in beginSprite does nothing.
global obj, rounds
obj = new(xtra "Pellumor")
rounds = 0
on enterFrame
  put the frame & ":" && sprite(1).loc && sprite(2).loc && "ink" && sprite(2).ink && "score" && scoreSpriteProp(obj, 1, "loc") && "sprite 3" && sprite(3).loc
  if the frame = 7 then sprite(2).locV = 200
  if the frame = 3 then
    sprite(3).loc = point(1, 1)
    puppetSprite 3, TRUE
  end if
  if the frame = 4 then
    setScoreSpriteProp(obj, 2, "ink", 36)
    put "the score's ink of sprite 2 shows at once:" && sprite(2).ink
  end if
  if the frame = 5 then puppetSprite 3, FALSE
end
on exitFrame
  if the frame = 12 and rounds = 0 then
    rounds = 1
    go to frame "start"
  end if
end
