-- Lists the members a cast uses, with their names and types.
on startMovie
  obj = new(xtra "Pellumor")
  repeat with castIndex = 1 to castCount(obj)
    put "cast" && castIndex & ":" && castProp(obj, castIndex, "name")
    listMembers obj, castIndex
  end repeat
end

on listMembers obj, castIndex
  used = usedMemList(obj, castIndex)
  if count(used) = 0 then
    put "  (no members)"
    exit
  end if
  repeat with index in used
    -- castMemProp reads members of the first cast; other casts give their names only
    if castIndex = 1 then
      put "  member" && index & ":" && castMemProp(obj, index, "name") && "(" & castMemProp(obj, index, "type") & ")"
    else
      put "  member" && index
    end if
  end repeat
end
