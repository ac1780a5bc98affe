-- expect: not_supported.ls:3:5: "the frame" is not supported; only "the number of chars/words/items/lines in"
-- the host's properties are not part of this language
put the frame
