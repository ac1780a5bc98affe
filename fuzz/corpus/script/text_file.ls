-- Writes a small text file in the movie's folder and reads it back: moaFileWrite appends
-- its text and answers what the file held before.
on startMovie
  obj = new(xtra "Pellumor")
  put "before:" && moaFileWrite(obj, "hello")
  put "after hello:" && moaFileWrite(obj, " world")
  contents = moaFileWrite(obj, "")
  put "now:" && contents
  put "words:" && the number of words in contents
end
