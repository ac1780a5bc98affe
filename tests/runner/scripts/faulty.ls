-- A parent script whose handler fails (error_place.ls): the error names this file.
on divide me, n
  return 10 / n
end
