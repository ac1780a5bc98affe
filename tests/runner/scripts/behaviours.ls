-- Behaviours on sprites: the library's sendSpriteMsg, sendSprite and sendAllSprites reach
-- every behaviour of a sprite that has the handler, and the movie scripts where none has it.
obj = new(xtra "Pellumor")
put sendSpriteMsg(obj, 1, #moveBy, 4)
put sendSpriteMsg(obj, 2, #moveBy, 4)
put sendSpriteMsg(obj, 3, #onlyTheMovie, 4)
put sendSprite(3, #moveBy, #direct, 7)
put sendSprite(2, #nobodyHasThis)
sendAllSprites(#moveBy, #all, 8)
put toolsHelp()
