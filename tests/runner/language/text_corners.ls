-- Texts at their corners: deleting what is not there, chars() past either end, offset,
-- contains and starts without regard to case (numbers as their texts), the constants, and
-- letters beyond ASCII folded in the host's character set (this file is Windows-1252).
on startMovie
  s = "one two three four"
  delete word 3 of s
  put s
  delete word 9 of s
  delete char 0 of s
  delete word (-1) of s
  put s
  s = "  one  two  "
  delete word 1 of s
  put s
  put chars("hello", -1, 15) && chars("hello", 2, 3) & "|" & chars("hello", 4, 2) & "|" & chars("hello", 9, 12) & "|"
  put offset("LO", "hello") && offset("x", "hello") && offset("", "hello") && offset("hello!", "hello")
  put ("Hello" contains "ELL") && ("Hello" starts "he") && (12345 contains 34) && ("abc" starts "") && ("abc" contains "abcd")
  put charToNum("A") && numToChar(97) && charToNum("") && length(numToChar(0)) && charToNum("é") && numToChar(233)
  put length(EMPTY) && length(QUOTE & RETURN & TAB & SPACE & BACKSPACE) && charToNum(BACKSPACE) && charToNum(RETURN) && charToNum(TAB)
  put the last word of "a b  c  " && the last char of "xyz" && the last item of "a,b,c"
  put ("ÉCOLE" = "école") && ("Ÿ" = "ÿ") && ("Œuvre" = "œUVRE") && ("×" = "÷") && ("ÀB" < "àc")
  put ("ÉCOLE" contains "cole") && offset("É", "café") && getPos(["Ärger"], "ärger")
end
