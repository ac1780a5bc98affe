local p = {}
for i = 1, 100000 do
  p["k" .. i] = i
end
local s = 0
for i = 1, 100000 do
  s = (s + p["k" .. i]) % 1000003
end
print(s)
