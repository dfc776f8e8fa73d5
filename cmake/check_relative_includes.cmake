# Fails when a source includes with a path that climbs out of its folder ("../guide/bazo.h"): the
# compiler looks beside the including file first, so such an include slips past the include roots
# that keep each library to what it may use.
file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/engine/* ${ROOT}/platform/* ${ROOT}/harness/* ${ROOT}/app/* ${ROOT}/guide/*
     ${ROOT}/garage/* ${ROOT}/puzzles/* ${ROOT}/coloring/* ${ROOT}/desktop/* ${ROOT}/web/*)
set(found "")
foreach(f ${sources})
  if(f MATCHES "\\.(h|hpp|cpp|cc)$")
    file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
    foreach(l ${lines})
      list(APPEND found "${f}: ${l}")
    endforeach()
  endif()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "relative includes across folders:\n  ${text}")
endif()
