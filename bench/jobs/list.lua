-- The sum wraps at 32 bits, as the language's integers do.
local l = {}
for i = 1, 1000000 do
  l[#l + 1] = i
end
local s = 0
for i = 1, 1000000 do
  s = (s + l[i]) & 0xFFFFFFFF
end
if s >= 0x80000000 then s = s - 0x100000000 end
print(s)
