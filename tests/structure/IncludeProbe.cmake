# cmake -DCXX=<compiler> -DINCLUDES=<dir>|<dir>... -DHEADER=<header>
#       -DEXPECT=compiles|fails -DWORK=<folder> -P IncludeProbe.cmake
# Compiles a file of one line, #include "<HEADER>", with the include path
# INCLUDES. "fails" passes only when the compiler cannot find that very
# header: any other error is a broken probe, not a proof.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/probe.cpp "#include \"${HEADER}\"\n")
string(REPLACE "|" ";" _dirs "${INCLUDES}")
set(_flags -std=c++20 -fPIC -fsyntax-only)
foreach(_d IN LISTS _dirs)
  list(APPEND _flags -I${_d})
endforeach()
# The compiler's messages in English, whatever the user's locale.
set(ENV{LC_ALL} C)
execute_process(COMMAND ${CXX} ${_flags} ${WORK}/probe.cpp
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
string(REGEX REPLACE "([][+.*()^$?])" "\\\\\\1" _header_rx "${HEADER}")
if(EXPECT STREQUAL "compiles" AND NOT _rc EQUAL 0)
  message(FATAL_ERROR "#include \"${HEADER}\" should compile:\n${_out}")
elseif(EXPECT STREQUAL "fails")
  if(_rc EQUAL 0)
    message(FATAL_ERROR "#include \"${HEADER}\" compiled; it should not be found")
  elseif(NOT _out MATCHES "${_header_rx}: No such file")
    message(FATAL_ERROR "#include \"${HEADER}\" failed for another reason:\n${_out}")
  endif()
endif()
