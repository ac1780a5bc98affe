-- expect: handler_return_unpassable.ls:5:3: the host's values have no xtra: <Xtra "Pellumor"> cannot be handed to the library, in the call at handler_return_unpassable.ls:8:5
on give
  -- an Xtra that no new() made is no value of the host
  if 0 then return 1
  return xtra "Pellumor"
end
obj = new(xtra "Pellumor")
put callAFunction(obj, #give)
