-- expect: steps_endless.ls:3:1: stopped after 1000 steps (--max-steps N allows more)
n = 0
repeat while TRUE
  n = n + 1
end repeat
