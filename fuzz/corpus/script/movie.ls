-- A movie of one's own: its members, then a jump to its second movie.
obj = new(xtra "Pellumor")
put usedMemList(obj, 1) && castMemProp(obj, 4, "name")
go movie "second"
put castCount(obj)
