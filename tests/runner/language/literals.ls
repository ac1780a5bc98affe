-- Literals as the host writes them: bare names as property keys (symbols), trailing commas
-- in lists, argument lists and parameter lists, symbols that are keywords, comments after a
-- line continued with \.
on add2 a, b,
  return a + b
end

on startMovie
  p = [energy: 10, mood: "Sad", #shape: #round]
  put p && ilk(p) && p.energy && p[#mood]
  put [1, 2, ] && [#a: 1, ] && add2(1, 2, )
  put [#end, #if, #repeat, #the]
  total = 1 + \ -- the first
          2 + \
          3 -- the last
  put total
end
