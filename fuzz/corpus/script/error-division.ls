-- expect: division.ls:4:10: division by zero
on startMovie
  n = 0
  put 10 / n
end
