-- expect: argument_count.ls:3:5: castProp takes 2 arguments after the object, not 1
obj = new(xtra "Pellumor")
put castProp(obj, 1)
