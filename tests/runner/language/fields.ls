-- Text and field members: their text read and set, fields as containers (put into, before,
-- after, a chunk of one), the forms without parentheses; the library reads and sets the same text.
obj = new(xtra "Pellumor")
put field "title"
put "Hello world" into field "title"
put " again" after field 3
put "Oh, " before field "title"
put field "title"
put the text of field "title" = member("title").text
put "Dear" into word 2 of field "title"
put "third" into line 3 of field "title"
put word 2 of field 3
put the number of lines in field 3
delete line 2 of field "title"
put field "title"
member("notes").text = "one" & RETURN & "two"
put line 2 of member("notes").text && the number of lines in member("notes").text
put "first" into line 1 of member "notes"
put member("notes").text
-- What the script wrote, the library reads; what the library writes, the script reads.
put castMemProp(obj, 3, "text")
setCastMemProp(obj, 3, "text", "from the library")
put field "title"
-- The older forms: cast n for member n, member n of castLib m, a field of a castLib.
put cast 3 = member 3
put member 2 of castLib 2
put the name of field "title" && the type of field 3
