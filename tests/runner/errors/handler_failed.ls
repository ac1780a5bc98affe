-- expect: handler_failed.ls:4:12: division by zero, in the call at handler_failed.ls:8:5
on share n
  -- the library runs this handler for callAFunction below
  return n / 0
end
obj = new(xtra "Pellumor")
put 1
put callAFunction(obj, #share, 6)
