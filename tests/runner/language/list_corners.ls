-- Lists as the host has them: setting past the end pads with 0, the answers for what a list
-- lacks, list() and propList(), count of a text, ilk with a kind to test (an instance's
-- objectP and ilk: tests/runner/scripts/instances.ls).
on startMovie
  l = [1]
  l[4] = 9
  put l
  setAt l, 6, #six
  put l
  m = [1, 2]
  addAt m, 5, "five"
  put m
  addAt m, 1, 0
  put m
  -- Sorted lists stay sorted only while add puts their items in.
  s = [3, 1]
  sort s
  s[4] = 2
  add s, 5
  put s
  p = [#a: 1, #c: 3]
  put getaProp(p, #b) && getLast(p) && getLast([]) && getPos(p, 3) && getPos([], 1) && getProp([7, 8], 2) && getaProp([7], 5)
  put findPosNear(p, #b) && findPosNear(p, #c)
  sort p
  put findPosNear(p, #b) && findPosNear(p, #z) && findPosNear(p, #a)
  deleteAt l, 1
  put l && getLast(l)
  put list() && list(1, "a") && propList() && propList(#a, 1, "b", 2)
  put count("hello") && count("") && "hello".count
  repeat with v in [1, 1.5, "s", #s, [1], [#a: 1], VOID, point(1, 2)]
    put ilk(v) && ilk(v, #list) && ilk(v, #number) && ilk(v, ilk(v))
  end repeat
  put objectP([]) && objectP(new(xtra "Pellumor"))
end
