-- expect: unknown_method.ls:4:8: unknown method "castCont"
obj = new(xtra "Pellumor")
-- castCount is the method; the script misspells it
put obj.castCont()
