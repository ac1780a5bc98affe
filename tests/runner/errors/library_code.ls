-- expect: library_code.ls:4:5: deleteMem returned 0x8004A003 (not found) from the host's HostCast.deleteMember
obj = new(xtra "Pellumor")
-- member 7 of the internal cast is empty
put deleteMem(obj, 1, 7)
