local l = {}
local x = 1
for i = 1, 100000 do
  x = (x * 1103 + 12345) % 65536
  l[i] = x
end
table.sort(l)
local s = 0
for i = 1, 100000 do
  s = (s * 31 + l[i]) % 1000003
end
print(s)
