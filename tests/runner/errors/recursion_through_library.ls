-- expect: recursion_through_library.ls:7:10: handlers nested deeper than 100 (endless recursion?), in the call at recursion_through_library.ls:4:10, in the call at recursion_through_library.ls:10:5
global obj
on ping n
  return callAFunction(obj, #pong, n + 1)
end
on pong n
  return callAFunction(obj, #ping, n + 1)
end
obj = new(xtra "Pellumor")
put callAFunction(obj, #ping, 1)
