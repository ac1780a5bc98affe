-- The file methods in a movie's folder named relative to where the runner started.
obj = new(xtra "Pellumor")
put moaFileWrite(obj, "a line")
put saveMedia(obj, 1, "logo.media")
put readMedia(obj, 11, "logo.media")
