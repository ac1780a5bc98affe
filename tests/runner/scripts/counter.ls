-- A second behaviour of channel 1, a movie script beside it (behaviours.json).
on moveBy me, message, dx
  put "the counter sees" && dx
end
