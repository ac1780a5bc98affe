-- An error in a handler of another script names that script's file and place.
f = new(script "faulty")
put divide(f, 2)
put divide(f, 0)
