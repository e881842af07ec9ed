# Run by ctest when it reads the tests (test-limits.cmake, written by tests/CMakeLists.txt): one
# entry a suite of each test program, named "<suite>.*", that runs the suite's tests in one
# process from the source folder. A program's suites are read from its --gtest_list_tests, kept in
# zentho_lists_dir and read again when the program is newer than its list. A program that cannot
# list its tests is one entry named after it that runs it whole, and so fails as it does; so is a
# program not built, which fails.
#
# Given: zentho_test_programs ("<name>|<runner>|<path>" each; the runner may be empty),
# zentho_source_dir, zentho_lists_dir.
# Made: zentho_all_tests, the entries, and zentho_test_counts, the number of tests of each.

set(zentho_all_tests)
set(zentho_test_counts)
file(MAKE_DIRECTORY "${zentho_lists_dir}")

# One entry of `count` tests: `name` runs the program with `args`.
function(zentho_add_entry name count)
  if(zentho_runner)
    add_test("${name}" "${zentho_runner}" "${zentho_path}" ${ARGN})
  else()
    add_test("${name}" "${zentho_path}" ${ARGN})
  endif()
  set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${zentho_source_dir}")
  set(zentho_all_tests ${zentho_all_tests} "${name}" PARENT_SCOPE)
  set(zentho_test_counts ${zentho_test_counts} ${count} PARENT_SCOPE)
endfunction()

# The entry of the suite read last, if any.
macro(zentho_add_suite)
  if(zentho_suite AND NOT zentho_suite MATCHES "^DISABLED_")
    zentho_add_entry("${zentho_suite}.*" ${zentho_count} "--gtest_filter=${zentho_suite}.*")
  endif()
  set(zentho_suite "")
endmacro()

foreach(zentho_program IN LISTS zentho_test_programs)
  if(NOT zentho_program MATCHES "^([^|]+)\\|([^|]*)\\|(.+)$")
    message(WARNING "TestSuites.cmake: not '<name>|<runner>|<path>': ${zentho_program}")
    continue()
  endif()
  set(zentho_name "${CMAKE_MATCH_1}")
  set(zentho_runner "${CMAKE_MATCH_2}")
  set(zentho_path "${CMAKE_MATCH_3}")
  # A program not built is one entry that fails: ctest finds nothing to run.
  if(NOT EXISTS "${zentho_path}")
    zentho_add_entry("${zentho_name}" 1)
    continue()
  endif()

  set(zentho_list "${zentho_lists_dir}/${zentho_name}.txt")
  if(NOT EXISTS "${zentho_list}" OR "${zentho_path}" IS_NEWER_THAN "${zentho_list}")
    execute_process(COMMAND "${zentho_path}" --gtest_list_tests WORKING_DIRECTORY "${zentho_source_dir}"
      OUTPUT_VARIABLE zentho_listed RESULT_VARIABLE zentho_result ERROR_QUIET TIMEOUT 60)
    if(zentho_result EQUAL 0)
      file(WRITE "${zentho_list}" "${zentho_listed}")
    else()
      set(zentho_listed "")
      file(REMOVE "${zentho_list}")
    endif()
  else()
    file(READ "${zentho_list}" zentho_listed)
  endif()

  # "<suite>." a line, then "  <test>" a line for each of its tests; "  # ..." notes a
  # parameter.
  string(REGEX REPLACE "[ ]*#[^\n]*" "" zentho_listed "${zentho_listed}")
  string(REPLACE "\n" ";" zentho_lines "${zentho_listed}")
  set(zentho_suite "")
  set(zentho_count 0)
  set(zentho_listed_any FALSE)
  foreach(zentho_line IN LISTS zentho_lines)
    if(zentho_line MATCHES "^([^ ]+)\\.$")
      set(zentho_next "${CMAKE_MATCH_1}")
      zentho_add_suite()
      set(zentho_suite "${zentho_next}")
      set(zentho_count 0)
    elseif(zentho_suite AND zentho_line MATCHES "^  [^ ]")
      math(EXPR zentho_count "${zentho_count} + 1")
      set(zentho_listed_any TRUE)
    endif()
  endforeach()
  zentho_add_suite()

  if(NOT zentho_listed_any)
    zentho_add_entry("${zentho_name}" 1)
  endif()
endforeach()
