on fib n
  if n < 2 then return n
  return fib(n - 1) + fib(n - 2)
end
on startMovie
  put fib(30)
end
