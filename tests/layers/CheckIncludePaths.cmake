# cmake -P CheckIncludePaths.cmake, run in the source folder, reads the project's C++ files
# (those ./run keeps formatted). Fails, naming each line, when a file includes a path that
# climbs out of the folder it is found from ("../platform/X.h") or an absolute path: such an
# include reaches past the include roots that keep the layers apart.
set(found "")
foreach(folder IN ITEMS src tests bench fuzz desktop)
  file(GLOB_RECURSE files "${folder}/*.h" "${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^<\"]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${line}")
      if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
        string(APPEND found "  ${file}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "These includes climb out of their folder; name the header from the "
                      "root of its layer instead (\"engine/X.h\"):\n${found}")
endif()
