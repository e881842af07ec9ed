# zentho_client_layout(<target> <order file>...)
# The functions' sections named in the order files (one a line, such as .text._ZN4Home4loadEv;
# '#' starts a comment line; made by scripts/gen-function-order) are placed together before the
# rest of the executable's text, each file's after the previous file's: the kernel maps 64 KB of
# the file around each page the program touches, so the screens' code, spread over the whole
# text, made nearly all of it resident. The linker script made from the lists adds one output
# section to the default layout; a listed name no function has any more matches nothing, a name
# an earlier file lists stays where that file puts it, and a function no list names goes in the
# text after the listed ones.
function(zentho_client_layout target)
  set(ZENTHO_LISTED_SECTIONS "")
  foreach(order_file IN LISTS ARGN)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${order_file})
    file(STRINGS ${order_file} names REGEX "^[^#]")
    # Section names only: a pattern character would change what the script selects.
    list(FILTER names INCLUDE REGEX "^\\.text\\.[A-Za-z0-9_.]+$")
    if(names)
      list(TRANSFORM names PREPEND "      ")
      list(JOIN names "\n" listed)
      string(APPEND ZENTHO_LISTED_SECTIONS "    *(\n${listed}\n    )\n")
    endif()
  endforeach()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-layout.ld)
  # Written again only when it changes, so a configure alone links nothing again.
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[
SECTIONS
{
  .text.first :
  {
@ZENTHO_LISTED_SECTIONS@  }
}
INSERT BEFORE .text;
]=])
  target_link_options(${target} PRIVATE -Wl,-T,${script})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
