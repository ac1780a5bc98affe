-- expect: property_in_movie_script.ls:2:1: "property" is for parent and behaviour scripts (--script FILE, the movie's script members), not for a movie script
property speed
on startMovie
end
