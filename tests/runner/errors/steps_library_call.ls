-- expect: steps_library_call.ls:5:3: makeLoop made more than 1000 host operations in one call (--max-steps N allows more); the run ends
-- A call's host operations count too: makeLoop of two billion frames ends the run at its bound.
on startMovie
  obj = new(xtra "Pellumor")
  makeLoop(obj, 20, 1, 1, 2147483647)
end
