# Paths as Windows users write them, under Wine: back slashes, drive letters, "..", spaces and
# letters beyond ASCII (é, à and œ, in the user's code page, 1252 in Wine's default prefix, where
# œ is 0x9C: no Latin-1 letter, so a path read byte for byte as Latin-1 misses it) in
# every option, in the movie's folder and in the names the library's file methods are given.
# The runner starts in a folder of its own; everything it reads and writes is elsewhere.
#   -DRUNNER=... -DLIBRARY=<PELLUMOR.x32> -DWORK=scratch-folder -DEMULATOR=wine
cmake_minimum_required(VERSION 3.25)
string(ASCII 233 e_acute)
string(ASCII 224 a_grave)
string(ASCII 156 oe)
set(movies "${WORK}/Movies déjà vu")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/start "${movies}/files é" "${movies}/out" "${movies}/lib" "${movies}/elsewhere é")
file(COPY ${LIBRARY} DESTINATION "${movies}/lib")
# The folder as Windows names it: the drive Wine gives the Unix root, back slashes.
string(REPLACE "/" "\\" windows_movies "Z:${movies}")

# A filmloop for --filmstrip, a bitmap for saveMedia, the movie's folder beside the description.
file(WRITE "${movies}/intro.json" "{\"folder\": \"files é\", \"casts\": [{\"members\": [
  {\"index\": 1, \"type\": \"bitmap\", \"media\": \"PL\"},
  {\"index\": 2, \"type\": \"shape\"},
  {\"index\": 3, \"type\": \"filmLoop\", \"name\": \"walk\", \"score\": {\"frames\": [
    {\"sprites\": {\"1\": {\"member\": [1, 2], \"loc\": [0, 0]}}}]}}]}]}\n")
file(WRITE "${movies}/helper.ls" "on greeting me\n  return \"hello\"\nend\n")
# The script's texts are the user's code page's bytes, as an editor on Windows saves them.
file(WRITE "${movies}/intro.ls" "obj = new(xtra \"Pellumor\")
put moaFileWrite(obj, \"a line\")
put saveMedia(obj, 1, \"logo ${oe}.media\")
put readMedia(obj, 11, \"logo ${oe}.media\")
put greeting(new(script \"helper\"))
")

set(faults "")
function(run expected)
  execute_process(COMMAND ${EMULATOR} ${RUNNER} ${ARGN} WORKING_DIRECTORY ${WORK}/start
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(REPLACE "\r\n" "\n" out "${out}${err}")
  if(NOT out STREQUAL expected)
    set(faults ${faults} "${ARGN}:\nprinted (status ${rc})\n${out}expected\n${expected}" PARENT_SCOPE)
  endif()
endfunction()
set(printed "-- \"new file\"\n-- <Void>\n-- <Void>\n-- \"hello\"\n")

# Relative with "..\", absolute with the drive, forward slashes: each option its own spelling.
run("${printed}" "..\\Movies déjà vu\\intro.ls"
    --movie "${windows_movies}\\intro.json"
    --script "../Movies déjà vu/helper.ls"
    --library "..\\Movies déjà vu\\lib\\PELLUMOR.x32"
    --trace-json "..\\Movies déjà vu\\out\\trace é.json"
    --stage "${windows_movies}\\out\\stage à.png"
    --filmstrip walk "..\\Movies déjà vu\\out\\strip.png"
    --score "${windows_movies}/out/score œ.png")
foreach(made "files é/myfile.txt" "files é/logo œ.media" "out/trace é.json" "out/stage à.png" "out/strip.png"
             "out/score œ.png")
  if(NOT EXISTS "${movies}/${made}")
    list(APPEND faults "no ${made} in ${movies}")
  endif()
endforeach()

# --movie-dir with back slashes: the library's files land there.
run("${printed}" "${windows_movies}\\intro.ls" --script "${windows_movies}\\helper.ls"
    --movie-dir "..\\Movies déjà vu\\elsewhere é")
if(NOT EXISTS "${movies}/elsewhere é/logo œ.media")
  list(APPEND faults "--movie-dir: no logo œ.media in elsewhere é")
endif()

# A message names the path as it was given, in the user's code page.
run("pellumor-run: cannot read ..\\Movies d${e_acute}j${a_grave} vu\\missing ${oe}.json: no such file\n"
    "..\\Movies déjà vu\\intro.ls" --movie "..\\Movies déjà vu\\missing œ.json")

if(faults)
  list(JOIN faults "\n" shown)
  message(FATAL_ERROR "${shown}")
endif()
