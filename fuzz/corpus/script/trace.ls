-- A handler the library calls shows inside the call that ran it, and what it calls inside it.
global obj

on startMovie
  obj = new(xtra "Pellumor")
  put callAFunction(obj, #plusCasts, 3)
end

on plusCasts n
  global obj
  return castCount(obj) + n
end
