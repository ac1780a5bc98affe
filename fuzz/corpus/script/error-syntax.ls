-- expect: syntax.ls:3:10: an expression expected, found the end of the line
on startMovie
  put 1 +
end
