-- expect: memory_library_call.ls:5:3: makeLoop took the run past 20000000 bytes (--max-memory N allows more); the run ends
-- What the reference host builds for a call counts toward --max-memory.
on startMovie
  obj = new(xtra "Pellumor")
  makeLoop(obj, 20, 1, 1, 2147483647)
end
