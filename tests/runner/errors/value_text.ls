-- expect: value_text.ls:4:11: at 1:8 of the text given to value(): '+' needs numbers, not 1 and #a
on startMovie
  put value("2 * 3")
  put 1 + value("1 + (1 + #a)")
end
