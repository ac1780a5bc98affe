-- A mistake: the cast has no member "rose". The code's message says which host operation
-- refused, and --trace shows each operation the Xtra made.
--   pellumor-run mistake.ls --movie garden.json --trace
obj = new(xtra "Pellumor")
put castMemProp(obj, "rose", "name")
