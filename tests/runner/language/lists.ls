-- Lists as movie scripts use them: linear lists [1, 2] and property lists [#a: 1].
-- Items and properties, by index, by name and by the functions.
l = [10, 20, 30]
p = [#a: 1, #b: 2]
put l[2] && getAt(l, 2) && l.getAt(2) && l.count && l.count() && count(l)
put p[#b] && p.b && getProp(p, #b) && getaProp(p, #b) && p.getProp(#b) && p[2] && p.count
l[2] = 21
p[#a] = 11
p.b = 22
p[#c] = 3
p.d = 4
put l && p
-- A property a list does not have is VOID, for every reading but getProp.
put [p[#none], p.none, getaProp(p, #none), findPos(p, #none)]
-- Adding, setting and deleting.
addAt l, 1, 5
addAt l, 5, 40
setaProp p, #e, 5
setaProp p, #a, 1
setProp p, #b, 2
put l && p
deleteProp p, #c
deleteOne p, 4
deleteOne l, 21
deleteOne l, 99
put l && p
put [getPropAt(p, 2), getLast(l), getLast(p), getLast([]), findPos(p, #e)]
put getOne(l, 40) && getOne(l, 99) && getOne(p, 5) && getOne(p, 99) && getPos(l, 30)
-- A sorted list keeps its order on add (and a property list on addProp); append adds at
-- the end, and the list is then in the script's order.
s = [3, "b", 1.5, #z, "A", 2]
sort s
put s
add s, 2
add s, "a"
put s
append s, 0
add s, 1
put s
sp = [#c: 3, #a: 1]
sort sp
addProp sp, #b, 2
put sp
-- '=' shares a list, duplicate copies it and every list in it.
a = [[1, 2], [#x: [3]]]
shared = a
copy = duplicate(a)
shared[1][1] = "shared"
copy[1][1] = "copied"
copy[2].x[1] = "deep"
put a
put copy
put duplicate(5) && duplicate("text")
-- max and min of a list's items (a property list's values).
put [max([3, 9, 2]), min([3, 9, 2]), max([#a: 4, #b: 7]), max([]), min(["b", "a"])]
-- Arithmetic item by item: with a number on either side, two lists (the shorter decides),
-- nested lists in turn, integers wrapping as numbers do.
put [1, 2, 3] + [10, 20]
put [1, 2] * 3 && 10 - [1, 2] && [7, 8] mod 3 && [1, 2] / 2.0 && [6, 9] / [2, 4]
put -[1, [2, 3.5]] && [[1], [2]] + 1 && [] + 5 && [1, 2147483647] + 1
-- Comparison: item by item, numbers by value, property lists by properties and values.
put ([1, 2] = [1, 2]) && ([1, 2] = [1.0, 2]) && ([1, 2] = [2, 1]) && ([1, 2] = [1, 2, 3])
put ([#a: 1] = [#a: 1]) && ([#a: 1] = [#b: 1]) && ([1] <> [1]) && ([] = [:])
-- Property lists with text and integer keys; [] reads an integer as a position.
q = ["one": 1, 5: "five", #three: 3]
put q && q["ONE"] && getProp(q, 5) && q[2] && q.three
q["two"] = 2
setaProp q, 5, "FIVE"
put q
-- put of nested property lists.
put [:] && []
put [#a: [#b: [#c: 1]], #d: [], #e: [:], #f: [1, [#g: "h"]]]
