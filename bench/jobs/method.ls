on startMovie
  c = new(script "counter")
  repeat with i = 1 to 1000000
    c.bump(1)
  end repeat
  put c.total
end
