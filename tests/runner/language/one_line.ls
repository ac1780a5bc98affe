-- Statements on one line: if with then and else, closed by "end if" on the same line or not
-- at all; a repeat's body on the lines after it; case labels with their statements.
on pick n
  if n = 1 then return "one" else return "other"
end

on startMovie
  if 1 then put "then"
  if 0 then put "no" else put "else"
  if 1 then put "closed on its line" end if
  if 0 then put "no" else put "else, closed on its line" end if
  if 1 then
    put "block"
  end if
  put pick(1) && pick(2)
  i = 0
  repeat while i < 3
    i = i + 1
  end repeat
  put "repeat while:" && i
  repeat with x in [2, 3, 5]
    case x of
      2: put "two"
      3, 5: put "three or five"
    end case
  end repeat
end
