-- expect: type_error.ls:3:7: '+' needs numbers, not "a" and 1
x = "a"
put x + 1
