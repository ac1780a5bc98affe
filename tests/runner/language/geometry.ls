-- Points and rects as values: their properties and items (read and set), arithmetic, = and
-- <>, the functions of rects, ilk.
p = point(10, 20)
r = rect(1, 2, 11, 22)
put p.locH && p.locV && p[1] && p[2] && the locH of p
put r.left && r.top && r.right && r.bottom && r.width && r.height && r[3]
p.locH = 5
set the locV of p to 7
r.width = 100
r[1] = 0
put p && r
put point(1, 2) + point(10, 20)
put point(3, 4) * 2
put point(9, 7) / 2
put -point(1, -2)
put point(1, 2) - 1
put rect(0, 0, 10, 10) + point(5, 6)
put rect(0, 0, 10, 10) - point(1, 1)
put rect(0,0,10,10) * 2
put point(1, 2) = point(1, 2)
put point(1, 2) <> point(2, 1)
put rect(0,0,1,1) = rect(0,0,1,1)
put inside(point(0, 0), rect(0, 0, 10, 10))
put inside(point(10, 5), rect(0, 0, 10, 10))
put intersect(rect(0, 0, 10, 10), rect(5, 5, 20, 20))
put intersect(rect(0,0,1,1), rect(5,5,6,6))
put union(rect(0, 0, 10, 10), rect(5, 5, 20, 20))
put offset(rect(0, 0, 10, 10), 3, 4)
put inflate(rect(10,10,20,20), 2, 3)
put map(point(5, 5), rect(0, 0, 10, 10), rect(100, 100, 120, 140))
put rect(point(1, 2), point(3, 4))
put ilk(point(1,2))
put ilk(rect(1,2,3,4))
put offset("b", "abc")
-- Wrapping as the language's integers do; a rect's width as the difference of its sides.
put point(2147483647, 0) + 1
put rect(-2147483647 - 1, 0, 2147483647, 1).width
-- A point set through one name is the variable's own: points are values, not shared.
q = p
q.locH = 99
put p.locH && q.locH
-- The list tests take points and rects as lists of their numbers.
put listP(point(1, 2)) && listP(rect(0, 0, 1, 1))
