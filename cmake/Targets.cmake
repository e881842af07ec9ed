# zentho_library(<name> <folder> [SOURCES ...] [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# One static library from every .cpp below <folder> (or from the SOURCES given). A folder
# without sources makes no target.
function(zentho_library name folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  endif()
  # A folder's main.cpp belongs to its executable, not to its library.
  list(FILTER sources EXCLUDE REGEX "/${folder}/main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  zentho_unity_batches(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# zentho_unity_batches(<target>)
# OpenSSL declares a global type named `UI`, which clashes with the UI layer's namespace. Files
# that include OpenSSL or Boost (Beast's TLS includes OpenSSL) are therefore batched apart from the
# others: the target's batches are made at the end of its folder's CMakeLists, when its sources and
# their properties are known, ZENTHO_NET_BATCH_SIZE of those files a batch and the others as
# CMake batches them. Those files must not include platform/ui headers. A target without them
# keeps CMake's own batches.
set(ZENTHO_NET_BATCH_SIZE 8)
function(zentho_unity_batches name)
  # A deferred call reads its arguments when it runs: the name is put in now.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL zentho_make_unity_batches [[${name}]])")
endfunction()

function(zentho_make_unity_batches name)
  get_target_property(sources ${name} SOURCES)
  set(net)
  set(others)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    # CMake compiles a file with flags of its own alone.
    set(alone FALSE)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
        INCLUDE_DIRECTORIES)
      get_source_file_property(value ${source} ${property})
      if(value)
        set(alone TRUE)
      endif()
    endforeach()
    if(alone)
      continue()
    endif()
    file(STRINGS ${source} hits REGEX "#include <(openssl|boost)/")
    if(hits)
      list(APPEND net ${source})
    else()
      list(APPEND others ${source})
    endif()
  endforeach()
  if(NOT net)
    return()
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD_MODE GROUP)
  get_target_property(size ${name} UNITY_BUILD_BATCH_SIZE)
  zentho_unity_group("" "${others}" ${size})
  zentho_unity_group(net "${net}" ${ZENTHO_NET_BATCH_SIZE})
endfunction()

# Batches of <size> of <sources>, in order, named <prefix><number>.
function(zentho_unity_group prefix sources size)
  set(index 0)
  foreach(source IN LISTS sources)
    math(EXPR batch "${index} / ${size}")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${prefix}${batch})
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()

# zentho_test(<name> <folder> [EXCLUDE <sub-folder> ...] LIBS ...)
# One GoogleTest executable from every .cpp below tests/<folder> (but the EXCLUDE folders, which
# have programs of their own), registered with ctest. The
# sub-folders listed in ZENTHO_TEST_SUBFOLDERS have executables of their own and are left out
# of their parent folder's, and so are the fixtures of ZENTHO_SHARED_TEST_SOURCES (the library
# testfixtures, compiled once).
function(zentho_test name folder)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/tests/${excluded}/")
  endforeach()
  foreach(sub IN LISTS ZENTHO_TEST_SUBFOLDERS)
    if(NOT sub STREQUAL folder)
      list(FILTER sources EXCLUDE REGEX "/tests/${sub}/")
    endif()
  endforeach()
  if(ZENTHO_SHARED_TEST_SOURCES)
    list(REMOVE_ITEM sources ${ZENTHO_SHARED_TEST_SOURCES})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  zentho_unity_batches(${name})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
  zentho_test_precompiled_headers(${name})
  zentho_discover_tests(${name})
endfunction()

# zentho_test_precompiled_headers(<target>)
# The standard library, gtest and gmock, precompiled once (by testsupport) for every test
# target; the flags of tests/ are the same for all of them. testsupport has no definitions of
# its own: GCC passes over a header made with a macro the including unit does not define.
# A build with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DCMAKE_UNITY_BUILD=OFF compiles each file
# alone.
function(zentho_test_precompiled_headers name)
  if(NOT name STREQUAL "testsupport")
    target_precompile_headers(${name} REUSE_FROM testsupport)
    return()
  endif()
  target_precompile_headers(testsupport PRIVATE
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <chrono> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional>
    <set> <sstream> <string> <string_view> <utility> <vector>)
endfunction()

# zentho_discover_tests(<program>)
# Each suite of a GoogleTest program is one ctest entry, "<suite>.*", its tests run in one process
# from the source folder: what every process repeats (loading, the fonts, the sandbox's template,
# the web engine) is paid once a suite, not once a test. The entries are made when ctest reads the
# tests (cmake/TestSuites.cmake), from the program's --gtest_list_tests. Run one test by its
# program's --gtest_filter. Programs in ZENTHO_DISPLAY_TESTS run on a display: tests/on-display.
function(zentho_discover_tests name)
  set(runner)
  if(name IN_LIST ZENTHO_DISPLAY_TESTS)
    set(runner ${CMAKE_SOURCE_DIR}/tests/on-display)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZENTHO_TEST_PROGRAMS ${name})
  set_property(GLOBAL APPEND PROPERTY ZENTHO_TEST_ENTRIES "${name}|${runner}|$<TARGET_FILE:${name}>")
endfunction()

# zentho_client_code(<target>...)
# The client's own code: each function and object in a section of its own, so the client's
# executable drops what nothing reaches (--gc-sections) and places the functions the tour runs
# together at the start of its text (ClientLayout.cmake).
function(zentho_client_code)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
    endif()
  endforeach()
endfunction()
