-- expect: unterminated.ls:2:5: a string has no closing quote on its line
put "no end
