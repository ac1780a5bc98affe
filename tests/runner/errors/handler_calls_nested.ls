-- expect: handler_calls_nested.ls:8:3: unknown handler "missing", in the call at handler_calls_nested.ls:4:3, in the call at handler_calls_nested.ls:11:1
global obj
on outer
  callACommand(obj, #inner)
end
on inner
  -- two library calls deep: sendSpriteMsg ran outer, which ran this
  missing
end
obj = new(xtra "Pellumor")
sendSpriteMsg(obj, 1, #outer)
