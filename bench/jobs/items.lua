local parts = {}
for i = 1, 100000 do
  parts[#parts + 1] = i .. ","
end
local s = table.concat(parts)
local n, t = 0, 0
for item in string.gmatch(s, "([^,]*),") do
  n = n + 1
  t = t + tonumber(item) % 7
end
print(t)
