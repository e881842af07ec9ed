# Run by ctest when it reads the tests (tests/CMakeLists.txt writes the file that includes it,
# after the programs' lists of discovered tests), so that what it reads from the environment
# counts. Tests added with add_test are not known yet at that point: the ones made beside the
# whole suites are.
#
# Limits: every test may take 6 real-time waits (realWaitSeconds, tests/support/RealWait.h); a
# test of tests/long-tests.txt at least twice its seconds there. Both are scaled by
# ZENTHO_TEST_TIME_SCALE, as the tests' own waits are (scripts/test sets it from the machine).
# Costs: the seconds of tests/long-tests.txt, so that a parallel run starts those tests first
# (a fresh clone has no timings of earlier runs).
#
# Windows: the tests whose names match zentho_window_tests map windows on the one display of the
# run; they take turns, so that no window appears under another's pointer.
#
# Given: zentho_test_programs, zentho_real_wait_seconds, zentho_long_tests_file,
# zentho_window_tests, and zentho_whole_suites (the entries made just before: each runs a suite
# whole, and the floor check).

# The scale in hundredths; 1 when unset or not a positive decimal number.
set(zentho_scale 100)
if("$ENV{ZENTHO_TEST_TIME_SCALE}" MATCHES "^([0-9]+)(\\.([0-9]*))?$")
  string(SUBSTRING "${CMAKE_MATCH_3}00" 0 2 zentho_fraction)
  math(EXPR zentho_scale "${CMAKE_MATCH_1} * 100 + 1${zentho_fraction} - 100")
  if(zentho_scale LESS 1)
    set(zentho_scale 100)
  endif()
endif()

# `seconds` times the scale, rounded up.
function(zentho_scaled_limit seconds out)
  math(EXPR limit "(${seconds} * ${zentho_scale} + 99) / 100")
  set(${out} ${limit} PARENT_SCOPE)
endfunction()

math(EXPR zentho_default_seconds "6 * ${zentho_real_wait_seconds}")
zentho_scaled_limit(${zentho_default_seconds} zentho_default_limit)

set(zentho_all_tests ${zentho_whole_suites})
foreach(zentho_program IN LISTS zentho_test_programs)
  if(${zentho_program}_TESTS)
    list(APPEND zentho_all_tests ${${zentho_program}_TESTS})
  endif()
endforeach()
if(zentho_all_tests)
  set_tests_properties(${zentho_all_tests} PROPERTIES TIMEOUT ${zentho_default_limit})
endif()

# "<test name> <seconds>" a line; '#' starts a comment. Tests not in this build are passed over.
if(EXISTS "${zentho_long_tests_file}")
  file(STRINGS "${zentho_long_tests_file}" zentho_long_lines REGEX "^[^#]")
  foreach(zentho_line IN LISTS zentho_long_lines)
    if(NOT zentho_line MATCHES "^([^ \t]+)[ \t]+([0-9]+)[ \t]*$")
      message(WARNING "${zentho_long_tests_file}: not '<test> <seconds>': ${zentho_line}")
      continue()
    endif()
    set(zentho_name "${CMAKE_MATCH_1}")
    set(zentho_seconds "${CMAKE_MATCH_2}")
    list(FIND zentho_all_tests "${zentho_name}" zentho_found)
    if(zentho_found LESS 0)
      continue()
    endif()
    math(EXPR zentho_long_seconds "2 * ${zentho_seconds}")
    if(zentho_long_seconds LESS zentho_default_seconds)
      set(zentho_long_seconds ${zentho_default_seconds})
    endif()
    zentho_scaled_limit(${zentho_long_seconds} zentho_limit)
    set_tests_properties("${zentho_name}" PROPERTIES TIMEOUT ${zentho_limit} COST ${zentho_seconds})
  endforeach()
endif()

set(zentho_window_locked)
foreach(zentho_name IN LISTS zentho_all_tests)
  if(zentho_name MATCHES "${zentho_window_tests}")
    list(APPEND zentho_window_locked "${zentho_name}")
  endif()
endforeach()
if(zentho_window_locked)
  set_tests_properties(${zentho_window_locked} PROPERTIES RESOURCE_LOCK desktop-windows)
endif()
