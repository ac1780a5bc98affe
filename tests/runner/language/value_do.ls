-- value() reads a text's first expression, as the host's does (what follows it is left
-- unread); do runs a text's statements outside handlers, with the globals as variables.
global counter

-- A "do" among the statements outside handlers runs once, not again with the scripts' own.
do "put " & QUOTE & "a do outside handlers" & QUOTE

on show e
  t = e
  repeat while offset("'", t) > 0
    put QUOTE into char offset("'", t) of t
  end repeat
  v = value(t)
  put e && "->" && ilk(v) && v
end

on startMovie
  repeat with e in ["3*3[34]", "[1, 2, 3],4]", "[#a: 1, #b: [2]]", "#sym", "'quoted'", "'a' & 'b' c d", "2 + 3 4", "", "  7  "]
    show e
  end repeat
  put value(string([1, "x", #y, 2.5])) && value(5) && value([1])
  counter = 1
  do "counter = counter + 1" & RETURN & "put " & QUOTE & "in do:" & QUOTE & " && counter"
  do "repeat with i = 1 to 3" & RETURN & "counter = counter * 2" & RETURN & "end repeat"
  put counter
end
