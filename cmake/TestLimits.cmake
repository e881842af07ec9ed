# Run by ctest when it reads the tests (tests/CMakeLists.txt writes the file that includes it,
# after the entries are made), so that what it reads from the environment counts.
#
# Limits: an entry of one test may take 6 real-time waits (realWaitSeconds,
# tests/support/RealWait.h), and one more for every further 4 tests; an entry of
# tests/long-tests.txt at least twice its seconds there. Both are scaled by ZENTHO_TEST_TIME_SCALE,
# as the tests' own waits are (scripts/test sets it from the machine).
# Costs: the seconds of tests/long-tests.txt, so that a parallel run starts those entries first
# (a fresh clone has no timings of earlier runs).
#
# Windows: the entries whose names match zentho_window_tests map windows on the one display of the
# run; they take turns, so that no window appears under another's pointer.
#
# Given: zentho_all_tests and zentho_test_counts (the entries and their numbers of tests),
# zentho_real_wait_seconds, zentho_long_tests_file, zentho_window_tests.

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

# The unscaled seconds of the entry at `index` of zentho_all_tests, by its number of tests.
function(zentho_entry_seconds index out)
  list(GET zentho_test_counts ${index} count)
  math(EXPR seconds "(6 + (${count} + 2) / 4) * ${zentho_real_wait_seconds}")
  set(${out} ${seconds} PARENT_SCOPE)
endfunction()

set(zentho_index 0)
foreach(zentho_name IN LISTS zentho_all_tests)
  zentho_entry_seconds(${zentho_index} zentho_seconds)
  math(EXPR zentho_index "${zentho_index} + 1")
  zentho_scaled_limit(${zentho_seconds} zentho_limit)
  set_tests_properties("${zentho_name}" PROPERTIES TIMEOUT ${zentho_limit})
endforeach()

# "<entry> <seconds>" a line; '#' starts a comment. Entries not in this build are passed over.
if(EXISTS "${zentho_long_tests_file}")
  file(STRINGS "${zentho_long_tests_file}" zentho_long_lines REGEX "^[^#]")
  foreach(zentho_line IN LISTS zentho_long_lines)
    if(NOT zentho_line MATCHES "^([^ \t]+)[ \t]+([0-9]+)[ \t]*$")
      message(WARNING "${zentho_long_tests_file}: not '<entry> <seconds>': ${zentho_line}")
      continue()
    endif()
    set(zentho_name "${CMAKE_MATCH_1}")
    set(zentho_seconds "${CMAKE_MATCH_2}")
    list(FIND zentho_all_tests "${zentho_name}" zentho_found)
    if(zentho_found LESS 0)
      continue()
    endif()
    math(EXPR zentho_long_seconds "2 * ${zentho_seconds}")
    zentho_entry_seconds(${zentho_found} zentho_entry)
    if(zentho_long_seconds LESS zentho_entry)
      set(zentho_long_seconds ${zentho_entry})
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
