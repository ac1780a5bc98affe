-- A parent script whose instance would hold itself (its own ancestor): refused, as a list
-- that would hold itself is (selfish_main.ls).
property ancestor

on new me
  ancestor = me
  return me
end
