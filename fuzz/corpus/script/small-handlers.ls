on f n
  if n < 1 then return 0
  return n + f(n - 1)
end
on startMovie
  put f(10)
  repeat with i = 1 to 3
    put item i of "a,b,c"
  end repeat
end
