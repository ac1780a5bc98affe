-- Builds a filmloop with makeLoop, makes its score the movie's and plays it frame by frame:
--   pellumor-run filmloop_play.ls --play --filmstrip "logo walk" strip.png --score score.png
on startMovie
  obj = new(xtra "Pellumor")
  makeLoop(obj, 30, memNameToInd(obj, 1, "logo"), 5, 3)
  setCastMemProp(obj, 30, "name", "logo walk")
  loopToMovie(obj, 30)
end

on enterFrame
  put "frame" && the frame & ":" && sprite(5).member && sprite(5).loc
end

on stopMovie
  put "played" && the lastFrame && "frames"
end
