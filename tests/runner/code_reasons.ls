-- A code's message names what the runner can tell of its cause: the argument that the
-- message table declares of a type its value cannot be read as (argument numbers count after
-- the object), else the host operation that answered the code, else nothing (the method's own).
obj = new(xtra "Pellumor")
put callAFunction(obj, 5)
put makeLoop(obj, 20, 1, 1, VOID)
put makeLoop(obj, 20, 1, 1, "2")
put callAFunction(obj, "")
-- a text that is not empty is read as a symbol, a string argument takes any value
put typeName(obj, #bitmap)
put callAFunction(obj, "nowhere")
-- the host refused: its operation is named
put deleteMem(obj, 1, 999)
put castProp(obj, 9, "name")
-- the method's own code
put readMedia(obj, 1, "no-such-file.bin")
-- a member named where a number may stand: the name's lookup refused, not the try of a number
put castMemProp(obj, "rose", "name")
put deleteMem(obj, 1, "rose")
