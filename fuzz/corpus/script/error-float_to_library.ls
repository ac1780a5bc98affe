-- expect: float_to_library.ls:3:5: the host's values have no float: 1.5000 cannot be handed to the library
obj = new(xtra "Pellumor")
put indexToRgb(obj, 1.5)
