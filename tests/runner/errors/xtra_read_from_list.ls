-- expect: xtra_read_from_list.ls:5:5: the library read a list: the host's values have no xtra: <Xtra "Pellumor"> cannot be handed to the library
-- The list goes in as a handle; the Xtra inside it is refused when the library reads it.
obj = new(xtra "Pellumor")
setCastProp(obj, 1, "selection", [[1, xtra "Pellumor"]])
put getCastSel(obj, 1)
