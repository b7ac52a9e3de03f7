# tovira_autogen_watch(<target> <files>...)
# Makes the target's automatic moc run again when its globbed file list
# changes: with Ninja, moc otherwise only rescans the files it saw before,
# and a new Q_OBJECT header (one added or merged in) would be left without
# its moc code. Removing the moc step's output makes Ninja run it again.
function(tovira_autogen_watch target)
  set(_list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(JOIN "\n" _content ${ARGN})
  set(_old "")
  if(EXISTS ${_list_file})
    file(READ ${_list_file} _old)
  endif()
  if(NOT _old STREQUAL _content)
    file(WRITE ${_list_file} "${_content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# tovira_folder_library(<target> <folder> [OBJECT] [DEPS <targets>...])
# Builds every .cpp under <folder> into one static library (or an interface
# library while the folder has no sources yet), so adding a file never needs
# a CMakeLists change. OBJECT makes it an object library: whatever links it
# directly links every one of its objects.
function(tovira_folder_library target folder)
  cmake_parse_arguments(ARG "OBJECT" "" "DEPS" ${ARGN})
  set(_kind STATIC)
  if(ARG_OBJECT)
    set(_kind OBJECT)
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  list(FILTER _src EXCLUDE REGEX ".*/main\\.cpp$")
  set(_has_cpp FALSE)
  foreach(f IN LISTS _src)
    if(f MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(_has_cpp)
    add_library(${target} ${_kind} ${_src})
    tovira_autogen_watch(${target} ${_src})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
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

# tovira_test(<name> <folder> [DEPS <targets>...])
# Builds the GoogleTest files of a test folder in two executables, by what
# each file needs (see tovira_test_needs_windows):
# - <name>_core: the files that need no window, no widget and no display.
#   They run whole, in one process without a display, as ONE CTest entry.
# - <name>: the window files. They run with a headless application, one
#   process per test (each test is its own CTest entry), so that no window,
#   modal loop or program folder of one test can reach the next.
function(tovira_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(_core "")
  set(_windows "")
  foreach(_f IN LISTS _src)
    tovira_test_needs_windows(_needs ${_f})
    if(_needs)
      list(APPEND _windows ${_f})
    else()
      list(APPEND _core ${_f})
    endif()
  endforeach()
  set(_env "QT_QPA_PLATFORM=offscreen;TOVIRA_BIN_DIR=${TOVIRA_BIN_DIR}")
  if(_core)
    tovira_test_executable(${name}_core tovira_testmain_core ${_core} DEPS ${ARG_DEPS})
    add_test(NAME ${name}_core COMMAND ${name}_core WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}_core PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600)
  endif()
  if(_windows)
    tovira_test_executable(${name} tovira_testmain_windows ${_windows} DEPS ${ARG_DEPS})
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300)
  endif()
endfunction()

# tovira_test_executable(<name> <main library> <sources>... [DEPS <targets>...])
function(tovira_test_executable name main)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  tovira_autogen_watch(${name} ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOVIRA_TEST_BIN_DIR})
  target_link_libraries(${name} PRIVATE ${main} ${ARG_DEPS} tovira_testsupport GTest::gtest GTest::gmock)
  add_dependencies(${name} tovira_program_folder)
endfunction()
