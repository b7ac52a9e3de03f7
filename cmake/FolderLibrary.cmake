# Include roots. Every #include of ours is written from the source root
# ("foundation/Config.h"), yet the source root is never on an include path:
# each layer's target has its own root, build/include/<target>/, holding one
# link, <folder> -> the layer's source folder, and publishes it like any other
# usage requirement. A file therefore sees its own layer and the layers its
# target links (PRIVATE: only its own sources; PUBLIC: its users too), and an
# include of a layer above it fails to compile. (The program's platform folder
# holds three layers of its own, component/, files/ and print/: the platform
# target's root shows them as well, but their roots never show the platform.)
function(tovira_include_root target scope folder)
  set(_root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(_parent ${_root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${_parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${_root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${_root})
endfunction()

# tovira_layer(<target> <folder> [OBJECT] [PUBLIC <targets>...]
#              [PRIVATE <targets>...] [SOURCES <files>...])
# One layer of the sources: a static library (an object library with OBJECT,
# whose objects go whole into whatever links it directly; an interface
# library when it has only headers) built from the files listed, with its
# include root (above). A dependency is PUBLIC when a header of the layer
# includes its headers, PRIVATE when only the .cpp files do.
# Sources are listed one per line, alphabetically, relative to the
# CMakeLists.txt that names them; a new .cpp or .h is one more line there.
function(tovira_layer target folder)
  cmake_parse_arguments(ARG "OBJECT" "" "PUBLIC;PRIVATE;SOURCES" ${ARGN})
  set(_kind STATIC)
  if(ARG_OBJECT)
    set(_kind OBJECT)
  endif()
  if(ARG_SOURCES MATCHES "\\.cpp(;|$)")
    add_library(${target} ${_kind} ${ARG_SOURCES})
    tovira_include_root(${target} PUBLIC ${folder})
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(${target} INTERFACE ${ARG_SOURCES})
    tovira_include_root(${target} INTERFACE ${folder})
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC} ${ARG_PRIVATE})
  endif()
endfunction()

# tovira_test_needs_windows(<out> <file>)
# Sets <out> to TRUE when <file>, or a header it includes from the test tree
# (followed through), includes a header that one of the regular expressions
# of TOVIRA_WINDOW_TEST_HEADERS (set by tests/CMakeLists.txt) matches from
# its start.
function(tovira_test_needs_windows out file)
  set(_todo ${file})
  set(_seen "")
  while(_todo)
    list(POP_FRONT _todo _f)
    if(_f IN_LIST _seen OR NOT EXISTS ${_f})
      continue()
    endif()
    list(APPEND _seen ${_f})
    get_filename_component(_dir ${_f} DIRECTORY)
    file(STRINGS ${_f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[^<\"]*[<\"]([^>\"]+)[>\"].*$" "\\1" _header "${_line}")
      foreach(_pattern IN LISTS TOVIRA_WINDOW_TEST_HEADERS)
        if(_header MATCHES "^(${_pattern})")
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endforeach()
      foreach(_base ${_dir} ${TOVIRA_TESTS_SOURCE_DIR})
        if(EXISTS ${_base}/${_header})
          get_filename_component(_abs ${_base}/${_header} ABSOLUTE)
          list(APPEND _todo ${_abs})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# tovira_test(<name> [DEPS <targets>...] SOURCES <files>...)
# Builds the GoogleTest files listed (one per line, alphabetically, relative
# to the test folder's CMakeLists.txt) in two executables, by what each file
# needs (see tovira_test_needs_windows):
# - <name>_core: the files that need no window, no widget and no display.
#   They run whole, in one process without a display, as ONE CTest entry.
# - <name>: the window files. They run with a headless application, one
#   process per test (each test is its own CTest entry), so that no window,
#   modal loop or program folder of one test can reach the next.
# A test executable whose tests passed but some skipped ends with
# TOVIRA_SKIP_EXIT (tests/support/SkipReport.h), which CTest shows as a skip:
# a core executable with one skipped test is a skipped entry, not a pass.
# Every test runs in the build folder of tests/.
function(tovira_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  set(_core "")
  set(_windows "")
  foreach(_f IN LISTS ARG_SOURCES)
    get_filename_component(_abs ${_f} ABSOLUTE)
    tovira_test_needs_windows(_needs ${_abs})
    if(_needs)
      list(APPEND _windows ${_f})
    else()
      list(APPEND _core ${_f})
    endif()
  endforeach()
  # One variable: the discovered tests' properties pass through a generated
  # script word by word, where a list would keep only its first item. The
  # program folder's path is compiled into the test support
  # (TOVIRA_BIN_DIR, support/ProgramFolder.cpp).
  set(_env "QT_QPA_PLATFORM=offscreen")
  if(_core)
    tovira_test_executable(${name}_core tovira_testmain_core ${_core} DEPS ${ARG_DEPS})
    add_test(NAME ${name}_core COMMAND ${name}_core WORKING_DIRECTORY ${TOVIRA_TESTS_BINARY_DIR})
    set_tests_properties(${name}_core PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600 SKIP_RETURN_CODE ${TOVIRA_SKIP_EXIT})
  endif()
  if(_windows)
    tovira_test_executable(${name} tovira_testmain_windows ${_windows} DEPS ${ARG_DEPS})
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${TOVIRA_TESTS_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300 SKIP_RETURN_CODE ${TOVIRA_SKIP_EXIT})
  endif()
endfunction()

# tovira_test_executable(<name> <main library> <sources>... [DEPS <targets>...])
function(tovira_test_executable name main)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOVIRA_TEST_BIN_DIR})
  target_link_libraries(${name} PRIVATE ${main} ${ARG_DEPS} tovira_testsupport GTest::gtest GTest::gmock)
  add_dependencies(${name} tovira_program_folder)
endfunction()
