-- Texts: conversions, the kind tests, and numeric texts in arithmetic as the host takes them.
-- Each line: the expression, its kind and its value as put shows it.
global q
on show e
  v = value(e)
  put e && "->" && ilk(v) && string(v)
end

on startMovie
  q = QUOTE
  -- string(), value(), symbol()
  repeat with e in ["string(12)", "string(1.5)", "string(#abc)", "string([1, " & q & "a" & q & "])", "string(VOID)", "value(" & q & "1 + 2" & q & ")", "value(" & q & "[#a: 1]" & q & ")", "value(" & q & "(" & q & ")", "symbol(" & q & "Name" & q & ")", "symbol(#x)"]
    show e
  end repeat
  put symbol("abc") = #ABC
  -- The kind tests, each over the same values.
  values = [1, 1.5, "1", #one, [1], [#a: 1], point(1, 2), rect(1, 2, 3, 4), VOID, new(xtra "Pellumor")]
  repeat with test in ["stringP", "integerP", "floatP", "symbolP", "listP", "objectP", "voidP"]
    answers = []
    repeat with v in values
      add answers, value(test & "(getAt(values, " & getPos(values, v) & "))")
    end repeat
    put test && answers
  end repeat
  -- Numeric texts count as their numbers in arithmetic.
  put "3" + 1
  put "3" * "2"
  put "1.5" + 1
  put 10 / "4"
  put " -2 " - 1
  put -"3"
  put "7" mod 4
  put "2147483647" + 1
  put "12345678901" + 0
end
