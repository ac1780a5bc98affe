-- The movie as the script sees it: the sprites, members and casts the library reads and
-- changes, checked with the language itself (the default movie, playhead at frame 1).
global obj

on startMovie
  obj = new(xtra "Pellumor")
  put "-- sprites, as the playhead's frame shows them --"
  table(["sprite(1).loc", "sprite(1).locH", "sprite(1).locV", "sprite(1).member", "sprite(2).member", \
    "sprite(1).foreColor", "sprite(1).backColor", "sprite(1).ink", "sprite(1).blend", "sprite(1).visible", \
    "the loc of sprite 2", "the member of sprite 2", "sprite(1).member.name", "sprite(9).member", \
    "sprite(9).member.type", "sprite(9).member.number", "sprite(9).loc", "sprite(1)", "ilk(sprite(1))"])

  put "-- a set is the stage's, for the span; the library reads the score --"
  sprite(1).loc = point(5, 5)
  put scoreSpriteProp(obj, 1, "loc")
  set the locH of sprite 1 to 100
  sprite(1).locV = 7
  put the loc of sprite 1 && scoreSpriteProp(obj, 1, "loc")
  sprite(1).foreColor = 35
  set the ink of sprite 1 to 8
  sprite(2).member = member("box")
  sprite(2).visible = FALSE
  table(["scoreSpriteProp(obj, 1, 'forecolor')", "scoreSpriteProp(obj, 1, 'ink')", \
    "scoreSpriteProp(obj, 2, 'member')", "scoreSpriteProp(obj, 2, 'visible')", "sprite(2).visible"])

  put "-- what the library sets, the script reads where it set nothing --"
  setScoreSpriteProp(obj, 1, "blend", 40)
  setScoreSpriteProp(obj, 2, "visible", TRUE)
  put sprite(1).blend && sprite(2).visible
  setMovieProp(obj, "frame", 3)
  table(["the frame", "the lastFrame", "sprite(1).loc", "sprite(3).member", "sprite(3).ink", "sprite(2).visible"])

  put "-- members and casts --"
  table(["member('logo')", "member('LOGO').name", "member('logo').number", "member('logo').type", \
    "member('logo').castLibNum", "member('logo').comments", "member(2).type", "member(7).type", "member(7).name", \
    "member('icon')", "member(2, 2).number", "member(2, 'extras').name", "member(65538).name", \
    "member(1, castLib(2)).memberNum", "member 'ok' of castLib 'Extras'", "member 1 of castLib 2", \
    "the name of member 8", "castLib(2)", "castLib('extras').number", "castLib(2).name", "castLib(2).fileName", \
    "the name of castLib 1", "ilk(castLib(1))", "the number of castLibs", "the number of members of castLib 1", \
    "the number of members of castLib 'Extras'", "castMemProp(obj, 1, 'name')"])
  member("logo").name = "brand"
  set the comments of member 1 to "renamed"
  put castMemProp(obj, 1, "name") && member(1).name && castMemProp(obj, 1, "comments")

  put "-- members the library makes --"
  createMem(obj, 1, 10, "text")
  makeLoop(obj, 12, 1, 5, 3)
  setCastMemProp(obj, 10, "name", "caption")
  table(["member(10).type", "member('caption').number", "member(12).type", "the number of members of castLib 1"])
  deleteMem(obj, 1, 10)
  put member(10).type

  put "-- the movie and the player --"
  a = the milliseconds
  b = the milliseconds
  table(["the movieName", "the platform", "the ticks >= 0"])
  put (b >= a) && (the ticks <= the milliseconds * 60 / 1000 + 1) && (length(the moviePath) > 1)
  go movie "credits"
  table(["the movieName", "the frame", "the lastFrame", "the number of castLibs", "member(1).name", "sprite(1).member"])
end

-- Each expression with what it gives ('quotes' in them stand for double quotes).
on table expressions
  repeat with e in expressions
    text = ""
    repeat with i = 1 to length(e)
      if char i of e = "'" then text = text & QUOTE
      else text = text & char i of e
    end repeat
    put e & ":" && value(text)
  end repeat
end
