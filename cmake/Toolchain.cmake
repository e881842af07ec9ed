# Compiler, linker and cache settings shared by every target.

option(ZENTHO_BUILD_BENCH "Build the benchmarks under bench/" ON)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # CCACHE_BASEDIR / CCACHE_NOHASHDIR are set by scripts/build so fresh clones share the cache.
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
add_link_options(-fuse-ld=lld)
# The client's executable is linked by GNU ld with its relative relocations packed (DT_RELR):
# its 36,000 relative relocations take 6 KB instead of 860 KB, which the loader read at every
# start and which stayed resident. This lld does not mark the packed form for the C library.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=bfd;-Wl,-z,pack-relative-relocs" ZENTHO_HAS_PACKED_RELOCS)
set(ZENTHO_EXECUTABLE_LINK_OPTIONS "")
if(ZENTHO_HAS_PACKED_RELOCS)
  set(ZENTHO_EXECUTABLE_LINK_OPTIONS -fuse-ld=bfd -Wl,-z,pack-relative-relocs)
endif()
# Debug info stays in one .dwo file per object instead of being copied into each of the many test
# executables, and what the executables keep (line tables, name indexes) is compressed: a build
# takes a quarter of the disk it took.
add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
# The default build keeps line tables only (-g1): backtraces, profiles and sanitizer reports keep
# their files and lines, and the Beast and test units compile in three fifths of the time full debug
# info takes. A Debug build has the variables and types for the debugger.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")
add_link_options($<$<CONFIG:Debug,RelWithDebInfo>:-Wl,--compress-debug-sections=zlib>)

# A cache entry, so that -DCMAKE_UNITY_BUILD=OFF compiles each file alone.
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile each target's files in batches")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
# Static libraries only: every executable links the folders it needs.
set(BUILD_SHARED_LIBS OFF)
