# Fails when any file of FILE_LIST includes a header from a layer it may not use.
#   cmake -DFILE_LIST=<file holding one path per line> -DFORBID=<prefix;prefix> [-DSTAMP=<file>]
#         -P check_includes.cmake
# A prefix is the start of an include's path: "app/" forbids #include "app/...", "QtWidgets"
# forbids #include <QtWidgets/...> and <QtWidgets>.
file(STRINGS "${FILE_LIST}" files)
set(faults "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" path "${line}")
    foreach(prefix IN LISTS FORBID)
      string(FIND "${path}" "${prefix}" at)
      if(at EQUAL 0)
        string(APPEND faults "  ${file}: #include of ${path}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "A layer includes a layer above it (docs/ARCHITECTURE.md):\n${faults}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
