-- Numbers at their corners: literals past 32 bits and with exponents read as floats; mod
-- with negatives (the sign of the dividend); the functions of numbers given texts that are
-- numbers, and VOID.
on show e
  t = e
  repeat while offset("'", t) > 0
    put QUOTE into char offset("'", t) of t
  end repeat
  v = value(t)
  put e && "->" && ilk(v) && v
end

on startMovie
  repeat with e in ["2147483647", "2147483648", "12345678901", "-2147483648", "1e3", "2.5E-2", "1E+2"]
    show e
  end repeat
  repeat with e in ["7 mod 3", "-7 mod 3", "7 mod -3", "-7 mod -3", "7.5 mod 2", "-7.5 mod 2"]
    show e
  end repeat
  repeat with e in ["sqrt('4')", "sqrt('2.25')", "power('2', 3)", "abs('-3')", "abs(' -1.5 ')", "sin('0')", "max('4', 10)", "min('4', 10)"]
    show e
  end repeat
  repeat with e in ["integer('12')", "integer('2.5')", "integer('abc')", "integer(VOID)", "float('1.5')", "float('abc')", "float(VOID)"]
    show e
  end repeat
  repeat with e in ["integer(0.5)", "integer(1.5)", "integer(-0.5)", "integer(-1.5)", "the maxInteger", "the maxInteger + 1"]
    show e
  end repeat
end
