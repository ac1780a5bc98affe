-- Builds a filmloop of the logo moving across three frames, then reads back the sprites
-- of the score it came from.
on startMovie
  obj = new(xtra "Pellumor")
  logo = memNameToInd(obj, 1, "logo")
  -- member 30 of the first cast: a filmloop of member logo in channel 5, three frames
  makeLoop(obj, 30, logo, 5, 3)
  setCastMemProp(obj, 30, "name", "logo walk")
  put "made:" && castMemProp(obj, 30, "name") && "(" & castMemProp(obj, 30, "type") & ")"
  -- the filmloop's score becomes the movie's: its sprites can be read frame by frame
  loopToMovie(obj, 30)
  repeat with frame = 1 to movieProp(obj, "lastFrame")
    setMovieProp(obj, "frame", frame)
    put "frame" && frame & ":" && scoreSpriteProp(obj, 5, "member") && scoreSpriteProp(obj, 5, "loc")
  end repeat
end
