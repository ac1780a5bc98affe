-- expect: no_such_script.ls:3:11: script: no script "nowhere"
on startMovie
  b = new(script "nowhere")
end
