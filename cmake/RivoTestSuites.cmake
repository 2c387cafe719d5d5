# One ctest test per test suite of a Google Test program: `<Suite>.*` runs
# every case of the suite in one process. A process of ours costs most of a
# second before its first case under the sanitizers (loading the libraries,
# then the leak check at its exit), so a program of cheap cases spends most
# of its time starting when each case has a process of its own.
#
# rivo_add_test_suites(target PROPERTIES …) writes the file ctest includes:
# before the tests run it lists the suites again whenever the program is
# newer than the list (as gtest_discover_tests' PRE_TEST mode does).
# Included by ctest with RIVO_SUITES_EXECUTABLE set, it makes that list.

if(RIVO_SUITES_EXECUTABLE)
  execute_process(COMMAND "${RIVO_SUITES_EXECUTABLE}" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${RIVO_SUITES_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "")
  foreach(line IN LISTS lines)
    # A suite line starts at the margin and ends its name with a dot (a
    # typed or parameterised suite adds a comment after it).
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      string(APPEND script
        "add_test([==[${suite}.*]==] [==[${RIVO_SUITES_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}.*]==] PROPERTIES WORKING_DIRECTORY [==[${RIVO_SUITES_WORKING_DIR}]==] "
        "${RIVO_SUITES_PROPERTIES})\n")
    endif()
  endforeach()
  file(WRITE "${RIVO_SUITES_CTEST_FILE}" "${script}")
  return()
endif()

function(rivo_add_test_suites target)
  cmake_parse_arguments(SUITES "" "" "PROPERTIES" ${ARGN})
  set(properties "")
  foreach(p IN LISTS SUITES_PROPERTIES)
    string(APPEND properties " [==[${p}]==]")
  endforeach()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"set(exe [==[$<TARGET_FILE:${target}>]==])
set(list [==[${base}_tests.cmake]==])
if(EXISTS \"\${exe}\")
  if(NOT EXISTS \"\${list}\" OR NOT \"\${list}\" IS_NEWER_THAN \"\${exe}\" OR
     NOT \"\${list}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    set(RIVO_SUITES_EXECUTABLE \"\${exe}\")
    set(RIVO_SUITES_CTEST_FILE \"\${list}\")
    set(RIVO_SUITES_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
    set(RIVO_SUITES_PROPERTIES [===[${properties}]===])
    include([==[${CMAKE_SOURCE_DIR}/cmake/RivoTestSuites.cmake]==])
    unset(RIVO_SUITES_EXECUTABLE)
  endif()
  include(\"\${list}\")
else()
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
