-- The parent script of method.ls (--script counter.ls).
property total

on new me
  total = 0
  return me
end

on bump me, n
  total = total + n
end
