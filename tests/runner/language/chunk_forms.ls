-- `the F of x` with a function, `the number of chars in s`, and chunks written with dots,
-- each read as its function or chunk form is.
on startMovie
  s = "one two three four"
  put the length of s && the sqrt of 9 && the abs of -2 && the count of [1, 2]
  put the number of chars in s && the number of words of s && the number of items in "a,b,c"
  put s.char[2] && s.char[1..3] && s.word[2..3]
  put s.word.count && s.char.count && "a,b,c".item.count && ("x" & RETURN & "y").line.count
  put s.word[2].char[1] && "ab,cd".item[2].char[2]
  -- A chunk's positions are expressions.
  n = 2
  put s.word[n + 1] & "|" & s.char[n..n * 2] & "|" & s.word[9] & "|"
  -- Chunks with dots changed as the others are.
  t = "a b c"
  put "X" into t.word[2]
  put "!" after t.word[3].char[1]
  delete t.word[1]
  put t
  -- A property list's property named like a chunk is a chunk only with [ or .count after it.
  p = [#word: 5]
  put p.word && s.length
end
