-- A parent script, given with --script: script "bird". Its ancestor is an animal
-- (animal.ls); its properties are variables in its handlers, a parameter of the same name
-- hiding one.
property ancestor, name, height

on new me, name
  ancestor = new(script "animal", 2)
  put "new" && name && "with" && the paramCount && "arguments"
  me.name = name
  height = 0
  return me
end

on walk me, steps
  return name && "walked" && steps
end

on fly me, metres
  height = height + metres
  return the height of me
end

on describe me
  return name && "on" && legs(me) && "legs says" && me.sound
end
