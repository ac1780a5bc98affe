on startMovie
  s = ""
  repeat with i = 1 to 100000
    put i & "," after s
  end repeat
  t = 0
  n = the number of items in s
  repeat with i = 1 to n
    t = t + integer(item i of s) mod 7
  end repeat
  put t
end
