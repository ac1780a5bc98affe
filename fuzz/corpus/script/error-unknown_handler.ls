-- expect: unknown_handler.ls:3:3: unknown handler "increse"
on startMovie
  increse
end
