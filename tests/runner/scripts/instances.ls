-- Instances of parent scripts: new, handler calls both ways, properties read and set both
-- ways (the ancestor's too), call(), param(), the paramCount, the result, put.
b = new(script "bird", "robin", "extra")
put b
put ilk(b) && ilk(script "bird") && (script "bird" = script("bird")) && objectP(b) && ilk(b, #instance)
put [walk(b, 3), b.walk(4), b.fly(5), fly(b, 2)]
put [b.name, the name of b, b.height, b.legs, b.sound]
b.sound = "chirp"
set the legs of b to 1
put b.describe() && "/" && b.speak()
put b.ancestor
put [b = b, b = new(script "bird", "wren")]
call(#walk, [b, b], 5)
put the result
put call(#walk, b, 6)
put extra(1, 2, 3) && the paramCount
-- A handler of the movie's scripts when the instance's script has none.
put hop(b)

on hop who
  return "the movie's hop for" && ilk(who)
end

on extra a
  return [param(1), param(3), a, the paramCount]
end

-- One call in the script reaching instances of other scripts in turn: each finds its own
-- handler or its ancestor's.
repeat with x in [b.ancestor, b, b.ancestor, new(script "animal", 8), b]
  put x.speak() && x.legs()
end repeat
-- duplicate() copies lists, not the instances in them.
put ilk(getAt(duplicate([b]), 1)) && (getAt(duplicate([b]), 1) = b) && ilk(getPropAt(duplicate(propList(b, 1)), 1))

-- Last, as it ends the run: an instance holds the properties its scripts declare, no other.
b.wings = 2
