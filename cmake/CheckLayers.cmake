# cmake -DSRC=<src folder> -P CheckLayers.cmake
# The compiler refuses <QWidget> in logic (no Widgets include path there); this also refuses the
# spellings that reach a header through Qt's common include folder, and any Qt in core/, platform/,
# the server logic (server/ outside its ui/) and the brackets' engine (brackets/ outside its ui/).
file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(fautes "")
foreach(f ${sources})
  if(f MATCHES "(^|/)ui/" OR f MATCHES "^app/")
    continue()
  endif()
  file(STRINGS ${SRC}/${f} lignes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(l ${lignes})
    if(l MATCHES "[<\"/](QtWidgets|QtPrintSupport)[/>\"]" OR
       ((f MATCHES "^(core|platform|server|brackets)/") AND l MATCHES "[<\"]Q") OR
       ((f MATCHES "^displays/") AND l MATCHES "[<\"](mainwindow|entry|editions)/"))
      string(APPEND fautes "  ${f}: ${l}\n")
    endif()
  endforeach()
endforeach()
if(fautes)
  message(FATAL_ERROR "includes outside ui/ and app/ that the layers forbid:\n${fautes}")
endif()
