# zentho_client_layout(<target> <order file>)
# The functions' sections named in the order file (one a line, such as .text._ZN4Home4loadEv;
# '#' starts a comment line; made by scripts/gen-function-order) are placed together before the
# rest of the executable's text: the kernel maps 64 KB of the file around each page the program
# touches, so the first screens' code, spread over the whole text, made nearly all of it
# resident. The linker script made from the list adds one output section to the default layout;
# a listed name no function has any more matches nothing, and a function the list does not name
# goes in the text after the listed ones.
function(zentho_client_layout target order_file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${order_file})
  file(STRINGS ${order_file} names REGEX "^[^#]")
  # Section names only: a pattern character would change what the script selects.
  list(FILTER names INCLUDE REGEX "^\\.text\\.[A-Za-z0-9_.]+$")
  list(TRANSFORM names PREPEND "      ")
  list(JOIN names "\n" ZENTHO_FIRST_SECTIONS)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-layout.ld)
  # Written again only when it changes, so a configure alone links nothing again.
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[
SECTIONS
{
  .text.first :
  {
    *(
@ZENTHO_FIRST_SECTIONS@
    )
  }
}
INSERT BEFORE .text;
]=])
  target_link_options(${target} PRIVATE -Wl,-T,${script})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
