# Third-party libraries, all from Debian's packages (scripts/setup installs them).
# Only the one .cpp that wraps a library includes its headers.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(Boost 1.74 REQUIRED)

pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo pangocairo pangoft2 fontconfig)
pkg_check_modules(IMAGES REQUIRED IMPORTED_TARGET libwebp libwebpdemux libpng libjpeg)
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
pkg_check_modules(SDL2 REQUIRED sdl2)
# SDL's headers only: the desktop layer loads the library itself when a window opens.
add_library(sdl2_headers INTERFACE)
target_include_directories(sdl2_headers SYSTEM INTERFACE ${SDL2_INCLUDE_DIRS})
target_compile_options(sdl2_headers INTERFACE ${SDL2_CFLAGS_OTHER})
target_link_libraries(sdl2_headers INTERFACE ${CMAKE_DL_LIBS})
find_library(GIF_LIBRARY gif REQUIRED)
