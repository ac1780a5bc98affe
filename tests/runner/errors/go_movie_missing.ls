-- expect: go_movie_missing.ls:5:3: at 1:1 of the text given to "do": no movie "nowhere"
on startMovie
  obj = new(xtra "Pellumor")
  -- the library jumps by running a "go movie" text through the host's "do"
  goMovie(obj, "nowhere")
end
