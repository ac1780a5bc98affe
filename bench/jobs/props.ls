on startMovie
  p = [:]
  repeat with i = 1 to 100000
    addProp(p, symbol("k" & i), i)
  end repeat
  s = 0
  repeat with i = 1 to 100000
    s = (s + getProp(p, symbol("k" & i))) mod 1000003
  end repeat
  put s
end
