-- Numbers: the functions, integers wrapping at 32 bits as the host's do, and random()
-- repeatable from --seed (the test runs this with --seed 20). Each line: the expression, its
-- kind and its value.
on show e
  v = value(e)
  put e && "->" && ilk(v) && v
end

on startMovie
  repeat with e in ["power(2, 10)", "power(2, -1)", "sqrt(16)", "sqrt(17)", "sqrt(2.25)", "sqrt(0)"]
    show e
  end repeat
  repeat with e in ["sin(0)", "sin(pi() / 2)", "cos(pi())", "atan(1) * 4", "pi()", "PI", "pi * 2", "exp(0)", "exp(1)", "log(1)", "log(exp(2))"]
    show e
  end repeat
  repeat with e in ["bitAnd(12, 10)", "bitOr(12, 10)", "bitXor(12, 10)", "bitNot(0)", "bitNot(-1)", "bitAnd(-1, 255)", "bitOr(-2147483647 - 1, 1)"]
    show e
  end repeat
  -- Wrapping, as the host's integers wrap.
  repeat with e in ["2147483647 + 1", "-2147483647 - 2", "65536 * 65536", "65537 * 65537", "(-2147483647 - 1) / -1", "-(-2147483647 - 1)", "abs(-2147483647 - 1)", "(-2147483647 - 1) mod -1"]
    show e
  end repeat
  -- Conversions.
  repeat with e in ["integer(2.5)", "integer(-2.5)", "integer(" & QUOTE & "12" & QUOTE & ")", "float(3)", "abs(-1.5)"]
    show e
  end repeat
  -- random(n): from 1 to n, the same from the same seed.
  rolls = []
  repeat with i = 1 to 12
    add rolls, random(6)
  end repeat
  put rolls
  counts = [0, 0, 0]
  repeat with i = 1 to 3000
    k = random(3)
    setAt counts, k, getAt(counts, k) + 1
  end repeat
  put counts
  put random(1) && random(1) && random(2147483647)
  floatsShown
end

-- Floats as put and string() show them: with the player's floatPrecision, which the
-- library's setPlayerProp changes as the script's own setting does.
on floatsShown
  obj = new(xtra "Pellumor")
  repeat with digits in [0, 1, 2, 4, 15]
    setPlayerProp(obj, "floatPrecision", digits)
    put digits && playerProp(obj, "floatPrecision") && string(2.71828) && [0.1, -1.25]
  end repeat
  setPlayerProp(obj, "floatPrecision", 4)
  put 1.0 / 3
  -- The script's own setting is the same one.
  set the floatPrecision to 3
  put the floatPrecision && playerProp(obj, "floatPrecision") && 2.0 / 3
  the floatPrecision = 4
  put the maxInteger && the maxInteger + 1 && -the maxInteger - 1 && (the maxInteger) * 2
end
