-- The bird's ancestor (bird.ls).
property legs, sound

on new me, count
  legs = count
  sound = "tweet"
  return me
end

on legs me
  return legs
end

on speak me
  return "the animal in" && ilk(me) && "says" && sound
end
