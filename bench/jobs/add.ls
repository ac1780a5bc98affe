on startMovie
  s = 0
  repeat with i = 1 to 10000000
    s = s + 1
  end repeat
  put s
end
