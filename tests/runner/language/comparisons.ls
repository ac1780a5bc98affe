-- Comparisons across kinds, as the host compares: a text that reads as a number with a
-- number by value, texts and symbols by their texts without regard to case, VOID before
-- every other value, linear lists item by item. Each line: the expression (' for a quote),
-- then its kind and value.
on show e
  t = e
  repeat while offset("'", t) > 0
    put QUOTE into char offset("'", t) of t
  end repeat
  v = value(t)
  put e && "->" && ilk(v) && v
end

on startMovie
  -- Texts and numbers.
  repeat with e in ["'2000' > 25", "'3' = 3", "3 = ' 3.0 '", "'3' <> 3", "'10' < 9", "'abc' = 3", "'abc' > 25", "'25' >= 25.0", "1.5 = '1.5'"]
    show e
  end repeat
  -- VOID.
  repeat with e in ["VOID = 0", "VOID = VOID", "VOID < 0", "VOID < 'a'", "VOID <> 0", "0 > VOID"]
    show e
  end repeat
  -- Symbols and texts, without regard to case.
  repeat with e in ["#apple < #banana", "#abc = 'ABC'", "#b > 'a'", "'Hello' = 'hELLO'", "'a' < 'B'", "'abc' < 'abcd'", "#x <> #X"]
    show e
  end repeat
  -- Lists.
  repeat with e in ["[1, 2] = [1, 2]", "[1, 2] < [1, 3]", "[1, 2] < [1, 2, 0]", "[2] > [1, 9]", "[1, '2'] = [1, 2]", "['A'] = ['a']", "[#a: 1] = [#a: 1]", "[] = []"]
    show e
  end repeat
  -- min and max of mixed arguments, by the same order.
  repeat with e in ["max(3, '20', 7)", "min(3, '20', 7)", "max('apple', 'Banana')", "max([1, 5, '12'])", "min(VOID, 1)", "max(#b, 'a')", "min([[2], [1, 5]])"]
    show e
  end repeat
  -- not after an operator takes the value after it alone.
  repeat with e in ["1 && not 0", "2 + not 5", "[not 1, not 0]"]
    show e
  end repeat
  -- The list functions that look for a value compare as '=' does.
  repeat with e in ["getPos(['Abc', 'x'], 'abc')", "getOne([#a: 'Sad'], 'SAD')", "getPos([1, 2, 3], '2')", "getOne([#a, #b], 'B')", "findPos([#Mood: 1], #mood)", "findPos([#a: 1], 'a')"]
    show e
  end repeat
  l = [1, "two", #three]
  deleteOne l, "TWO"
  put l
  case "2" of
    1: put "one"
    2: put "two: case labels compare as '=' does"
  end case
end
