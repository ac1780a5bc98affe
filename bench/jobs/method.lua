local Counter = {}
Counter.__index = Counter
function Counter.new()
  return setmetatable({total = 0}, Counter)
end
function Counter:bump(n)
  self.total = self.total + n
end
local c = Counter.new()
for i = 1, 1000000 do
  c:bump(1)
end
print(c.total)
