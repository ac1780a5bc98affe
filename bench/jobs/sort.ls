on startMovie
  l = []
  x = 1
  repeat with i = 1 to 100000
    x = (x * 1103 + 12345) mod 65536
    add(l, x)
  end repeat
  sort(l)
  s = 0
  repeat with i = 1 to 100000
    s = (s * 31 + getAt(l, i)) mod 1000003
  end repeat
  put s
end
