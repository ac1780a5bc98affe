on startMovie
  l = []
  repeat with i = 1 to 1000000
    add(l, i)
  end repeat
  s = 0
  repeat with i = 1 to 1000000
    s = s + getAt(l, i)
  end repeat
  put s
end
