-- Instances of a parent script: new, handler calls both ways, call(), param(), put.
b = new(script("bird"), "robin")
put b
put ilk(b) && ilk(script("bird"))
put walk(b, 3)
put b.walk(4)
put b = b
put b = new(script("bird"), "wren")
call(#walk, [b, b], 5)
put call(#walk, b, 6)
put extra(1, 2, 3)

-- A handler of the movie's scripts when the instance's script has none.
put fly(b)

on fly who
  return "the movie's fly for" && ilk(who)
end

on extra a
  return [param(1), param(3), a]
end
put b.swim()
