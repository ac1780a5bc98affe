-- expect: memory_bound.ls:8:3: the run holds more than 20000000 bytes (--max-memory N allows more)
s = "x"
repeat with i = 1 to 20
  s = s & s
end repeat
l = []
repeat with i = 1 to 100
  add l, s & i
end repeat
