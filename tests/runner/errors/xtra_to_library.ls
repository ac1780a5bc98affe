-- expect: xtra_to_library.ls:3:5: the host's values have no xtra: <Xtra "Pellumor"> cannot be handed to the library
obj = new(xtra "Pellumor")
put indexToRgb(obj, xtra "Pellumor")
