-- expect: grow.ls: out of memory
-- The list outgrows what the process may take (the test sets the limit): the script ends
-- with one message, as any other error.
l = []
repeat with i = 1 to 1000000
  add l, i
end repeat
put count(l)
