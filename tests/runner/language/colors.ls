-- Colours: rgb() of numbers or of a text, paletteIndex() of the host's default palette (0
-- white, 255 black), their parts read and set, ilk, printed forms; a sprite's colours and
-- the older palette indices; the stageColor.
put rgb(255, 0, 0) && rgb("#00FF80") && rgb("336699")
put paletteIndex(255) && paletteIndex(0)
put paletteIndex(255).red && paletteIndex(0).red && paletteIndex(35).red && paletteIndex(35).green
put paletteIndex(215).blue && paletteIndex(216).red && paletteIndex(254).green
c = paletteIndex(0)
c.green = 10
put c && ilk(c) && c.hexString() && c.paletteIndex
put rgb(1, 2, 3) = rgb(1, 2, 3) && rgb(1, 2, 3) <> rgb(3, 2, 1)
-- A sprite's colours: by default foreColor 255 (black) and backColor 0 (white).
put sprite(1).foreColor && sprite(1).backColor && sprite(1).color && sprite(1).bgColor
sprite(1).color = rgb(255, 0, 0)
put sprite(1).color && sprite(1).foreColor
sprite(1).color = paletteIndex(5)
put sprite(1).color && sprite(1).foreColor
sprite(1).bgColor = rgb("#0000FF")
put sprite(1).bgColor && sprite(1).backColor
sprite(1).backColor = 0
put sprite(1).bgColor
put the stageColor
the stageColor = 255
put the stageColor
-- Colours and the stage as property list keys, found by the list's index past its first
-- eight keys as in a short list.
keys = [:]
repeat with i = 1 to 12
  addProp keys, rgb(i, 0, 0), i
end repeat
addProp keys, (the stage), 99
put getaProp(keys, rgb(3, 0, 0)) && getaProp(keys, rgb(12, 0, 0)) && getaProp(keys, (the stage))
few = [:]
addProp few, paletteIndex(7), 1
put getaProp(few, paletteIndex(7)) && getaProp(few, rgb(1, 0, 0))
