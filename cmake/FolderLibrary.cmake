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

# tovira_test(<name> <folder> [DEPS <targets>...])
# One GoogleTest executable per test folder, run headless from CTest.
function(tovira_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  tovira_autogen_watch(${name} ${_src})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOVIRA_TEST_BIN_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tovira_testsupport GTest::gtest GTest::gmock)
  add_dependencies(${name} tovira_program_folder)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVIRA_BIN_DIR=${TOVIRA_BIN_DIR}" TIMEOUT 300)
endfunction()
