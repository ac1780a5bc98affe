on startMovie
  s = ""
  repeat with i = 1 to 100000
    s = s & "x"
  end repeat
  put length(s)
end
