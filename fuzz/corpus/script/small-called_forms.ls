on cmp a, b
  s = 0
  if a < 2 then s = s + 1
  if a <= b then s = s + 2
  if a = b then s = s - 4
  if a <> b then s = s + 8
  if a > 2147483646 then s = s + 16
  if a >= b then s = s - b
  return s
end
on arith a, b
  x = a + 1
  y = a - b
  v = "text"
  v = b - 2147483647
  note(v)
  return [x, y, v]
end
on note x
  put x
end
on startMovie
  m = -2147483647 - 1
  repeat with k = 1 to 3
    c = cmp(k, 2) + cmp(2147483647, m) + cmp(m, k)
    r = arith(2147483647, m)
    r = arith(m, k)
    r = arith("4", k)
  end repeat
  put c
  put r
end
