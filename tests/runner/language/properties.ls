-- The generic forms of properties and items, as every kind of value uses them: x[i] and
-- x[i] = v, x.name and x.name = v, the name of x and set the name of x to v, x.name(args).
l = [10, 20, 30]
p = [#a: 1, #b: 2]
put l[2] && l[1 + 2] && p[#b] && p.a && the b of p
-- Chains: an item of an item, a property of an item, set where they are.
n = [[1, 2], [#x: 3]]
n[1][2] = 22
n[2].x = 33
set the y of n[2] to 44
put n
put n[2].x + n[1][2]
-- Every setting form: =, set ... to, set ... =, the ... of.
l[1] = 11
set l[3] to 33
set p.c = 3
set the d of p to 4
p.a = "one"
put l
put p
-- A method call on a value that is no object is the function of that name on it.
put l.count && l.count() && the count of l && count(l) && l.getAt(2)
l.add(40)
put l
-- Lists are shared: an item set through one name is set for all.
m = l
m[1] = 0
put l[1]
-- An item set on a list that a call answers, and a command whose argument is a list.
on answer
  global kept
  return kept
end
global kept
kept = [1, 2]
answer()[2] = 5
put kept
on show x
  put x
end
show [1, 2]
