-- expect: recursion.ls:4:10: handlers nested deeper than 100 (endless recursion?)
on deeper n
  -- no case ends it
  return deeper(n + 1)
end
put deeper(1)
