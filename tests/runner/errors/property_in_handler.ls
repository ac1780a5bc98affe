-- expect: property_in_handler.ls:3:3: "property" declares a script's properties outside its handlers
on startMovie
  property speed
end
