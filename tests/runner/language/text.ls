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
    repeat with i = 1 to values.count
      add answers, value(test & "(getAt(values, " & i & "))")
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
  chunksRead
  chunksChanged
end

-- Chunks read: ranges, chunks of chunks, the last one, how many, items at the itemDelimiter.
on chunksRead
  s = "one two, three" & RETURN & "four five"
  put char 2 to 4 of s && "/" & word 3 of s & "/" & char 1 of word 2 of line 2 of s
  put the last char of s && the last word of s && shown(the last item of s) && the last line of s
  put the number of chars in s && the number of words in s && the number of items in s && the number of lines in s
  put (the last word of "" = EMPTY) && the number of items in "" && the number of lines in ("a" & RETURN)
  the itemDelimiter = ";"
  put the itemDelimiter && item 2 of "a;b,c;d" && the number of items in "a;b,c;d" && the last item of "x;y"
  the itemDelimiter = ","
end

-- A text with its RETURNs as "|", so that the lines show on one.
on shown t
  out = ""
  repeat with i = 1 to length(t)
    c = char i of t
    if c = RETURN then c = "|"
    put c after out
  end repeat
  return out
end

-- Chunks changed: each statement, then what it made of the same text (lines split by "|").
global s

on again label
  put label && "->" && shown(s)
  s = "ab cd, ef gh" & RETURN & "ij"
end

on chunksChanged
  s = "ab cd, ef gh" & RETURN & "ij"
  put "X" into char 1 of s
  again "into char 1"
  put "X" into char 2 to 4 of s
  again "into char 2 to 4"
  put "X" into char 4 to 2 of s
  again "into char 4 to 2: before char 4"
  put "X" into char 20 of s
  again "into char 20: at the end"
  put "X" before char 2 of s
  again "before char 2"
  put "X" after char 2 of s
  again "after char 2"
  put "X" into word 2 of s
  again "into word 2"
  put "X" after word 2 of s
  again "after word 2"
  put "X" before word 1 of s
  again "before word 1"
  put "X" into word 2 to 3 of s
  again "into word 2 to 3"
  put "X" into word 9 of s
  again "into word 9: a blank before it"
  put "X" into item 2 of s
  again "into item 2"
  put "X" into item 5 of s
  again "into item 5: delimiters before it"
  put "X" after item 4 of s
  again "after item 4"
  put "X" into line 2 of s
  again "into line 2"
  put "X" into line 4 of s
  again "into line 4"
  put "X" into char 1 of word 2 of s
  again "into char 1 of word 2"
  put "X" after word 1 of item 2 of s
  again "after word 1 of item 2"
  put "X" into item 2 of line 3 of s
  again "into item 2 of line 3"
  put "X" into the last word of s
  again "into the last word"
  put "X" before the last item of s
  again "before the last item"
  put "X" into s
  again "into s"
  put "X" before s
  again "before s"
  put "X" after s
  again "after s"
  put 1.5 after word 1 of s
  again "1.5 after word 1"
  put #sym into word 1 of s
  again "#sym into word 1"
  delete char 1 of s
  again "delete char 1"
  delete char 2 to 5 of s
  again "delete char 2 to 5"
  delete word 2 of s
  again "delete word 2"
  delete the last word of s
  again "delete the last word"
  delete item 1 of s
  again "delete item 1"
  delete item 2 of s
  again "delete item 2"
  delete line 1 of s
  again "delete line 1"
  delete line 2 of s
  again "delete line 2"
  delete word 1 of item 2 of s
  again "delete word 1 of item 2"
  delete word 9 of s
  again "delete word 9: nothing"
  delete the last char of s
  again "delete the last char"
  -- A number becomes its text; the itemDelimiter decides the items changed.
  n = 12345
  put "-" into char 3 of n
  put n
  the itemDelimiter = ";"
  t = "a;b,c"
  put "X" into item 3 of t
  put t
  delete item 1 of t
  put t
  the itemDelimiter = ","
  -- Texts grow where they are.
  u = ""
  repeat with i = 1 to 5
    put i after u
    put "<" before u
  end repeat
  put u
  -- A text another variable holds too stays as it was there.
  v = u
  put "!" after u
  delete char 1 of v
  put u && v
  -- put of a float follows the floatPrecision.
  set the floatPrecision to 1
  put 2.25 + 1 && the floatPrecision
  the floatPrecision = 4
end
