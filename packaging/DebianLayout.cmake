# Run by CPack on the staged tree before the .deb is made: Debian keeps games in /usr/games, so
# the binary moves there (it finds /usr/share/strongbox from either folder).
set(staged "${CPACK_TEMPORARY_DIRECTORY}/usr")
if(EXISTS "${staged}/bin/strongbox")
  file(MAKE_DIRECTORY "${staged}/games")
  file(RENAME "${staged}/bin/strongbox" "${staged}/games/strongbox")
  file(GLOB left "${staged}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${staged}/bin")
  endif()
endif()
