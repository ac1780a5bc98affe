-- A point's and a rect's parts by name and by position; they are read only.
r = rect(10, 20, 110, 70)
put r.left && r.top && r.right && r.bottom
put r.width && r.height
put r[1] && r[4] && the right of r
p = point(4, 5)
put p.locH && p.locV && p[1] && p[2] && the locV of p
-- a new point, as a part cannot be set
p = point(p.locH + 1, p.locV)
put p
