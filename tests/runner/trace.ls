-- A handler the library calls shows inside the operation and the call that ran it, and what
-- it calls inside it; every operation shows what it answered, a failing one its code.
global obj

on startMovie
  obj = new(xtra "Pellumor")
  put callAFunction(obj, #plusCasts, 3)
  put resolveFName(obj, "no such file")
end

on plusCasts n
  global obj
  return castCount(obj) + n
end
