-- Where sprites and members stand: a sprite's rect and sides (its member's size centred on its
-- loc), set to move or stretch it; a member's rect (a bitmap's PNG size, else 48 by 32).
put sprite(1).rect && sprite(1).width && sprite(1).height
put sprite(1).left && sprite(1).top && sprite(1).right && sprite(1).bottom
put the rect of sprite 2
-- An empty channel has no box.
put sprite(40).rect
-- Stretched about its loc, which stays.
sprite(2).width = 100
sprite(2).height = 10
put sprite(2).rect && sprite(2).loc
-- A rect places and sizes it; a side moves it.
sprite(2).rect = rect(10, 10, 30, 50)
put sprite(2).rect && sprite(2).loc
sprite(2).left = 0
sprite(2).bottom = 100
put sprite(2).rect
set the right of sprite 2 to 640
put the rect of sprite 2
-- Arithmetic with a sprite's loc and rect.
sprite(1).loc = sprite(1).loc + point(5, 0)
put sprite(1).loc && sprite(1).rect - sprite(1).loc
put member("logo").rect && member("title").width && member("title").height
-- The stage: its rect is its window's, as the stage's sides give it (where it has none on
-- the desktop, 640 by 480 at the screen's corner).
put the stage && ilk(the stage)
put (the stage).rect = rect(the stageLeft, the stageTop, the stageRight, the stageBottom)
put (the stage).rect.width >= 640 and the rect of the stage = (the stage).rect
-- A shape member's kind, read and set: what the stage draws it as.
put member("box").shapeType && member("box").filled
member("box").shapeType = #oval
member("box").filled = FALSE
put member("box").shapeType && member("box").filled
