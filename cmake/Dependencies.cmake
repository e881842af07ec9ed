# Third-party libraries, all from Debian's packages (scripts/setup installs them).
# Only the one .cpp that wraps a library includes its headers.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(Boost 1.74 REQUIRED)

pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo pangocairo pangoft2 fontconfig)
pkg_check_modules(IMAGES REQUIRED IMPORTED_TARGET libpng libjpeg)

# Libraries the code loads itself when it first needs them (Fnd::SharedLibrary): their headers
# only, no link, so the loader does not map them at start. libcurl: the HTTP client's worker;
# SDL: the desktop window; libmpv: the video player, at the first play; WebKitGTK (with GTK):
# the web engine, at the first page it shows; ICU: the date and number formatters, at their first
# call; libwebpdemux, giflib, libqrencode and gumbo: the first WebP or GIF picture, QR code and
# rich text.
foreach(module CURL:libcurl SDL2:sdl2 MPV:mpv WEBKIT:webkit2gtk-4.1 ICU:icu-i18n WEBP:libwebpdemux
    QRENCODE:libqrencode GUMBO:gumbo)
  string(REPLACE ":" ";" module ${module})
  list(GET module 0 prefix)
  list(GET module 1 package)
  pkg_check_modules(${prefix} REQUIRED ${package})
  string(TOLOWER ${prefix} name)
  add_library(${name}_headers INTERFACE)
  target_include_directories(${name}_headers SYSTEM INTERFACE ${${prefix}_INCLUDE_DIRS})
  target_compile_options(${name}_headers INTERFACE ${${prefix}_CFLAGS_OTHER})
  target_link_libraries(${name}_headers INTERFACE ${CMAKE_DL_LIBS})
endforeach()
# giflib has no pkg-config file.
find_path(GIF_INCLUDE_DIR gif_lib.h REQUIRED)
add_library(gif_headers INTERFACE)
target_include_directories(gif_headers SYSTEM INTERFACE ${GIF_INCLUDE_DIR})
target_link_libraries(gif_headers INTERFACE ${CMAKE_DL_LIBS})
