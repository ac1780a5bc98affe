-- expect: missing_end.ls:4:1: "end" of handler "twice" expected
on twice n
  return n * 2
