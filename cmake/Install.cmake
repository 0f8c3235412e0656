# Installed like any desktop game, and its Debian package.
#
#   cmake --install build --prefix ~/.local          the game, its assets, menu entry and icons
#   cpack --config build/CPackConfig.cmake -G DEB    strongbox_<version>_<arch>.deb
#
# <prefix>/bin/strongbox finds <prefix>/share/strongbox beside it (Engine/Platform/AssetRoot), so
# the tree runs from any folder and from a copy. Icons are drawn by strongbox_icon from the key
# palette in the hicolor sizes; the desktop entry and the AppStream file carry the app id.
include(GNUInstallDirs)

set(STRONGBOX_APP_ID "org.strongbox.Strongbox")
string(TIMESTAMP STRONGBOX_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP STRONGBOX_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
set(SB_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(SB_STAGE ${CMAKE_BINARY_DIR}/packaging)

# A developer's build folder outside the source tree still finds the source's assets.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/../Assets/remote-config.json AND NOT EXISTS ${CMAKE_BINARY_DIR}/Assets)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/Assets ${CMAKE_BINARY_DIR}/Assets SYMBOLIC)
endif()

configure_file(${SB_PACKAGING}/strongbox.desktop.in ${SB_STAGE}/${STRONGBOX_APP_ID}.desktop @ONLY)
configure_file(${SB_PACKAGING}/strongbox.metainfo.xml.in ${SB_STAGE}/${STRONGBOX_APP_ID}.metainfo.xml @ONLY)

if(TARGET strongbox)
  install(TARGETS strongbox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  add_executable(strongbox_icon ${SB_PACKAGING}/icon/MakeIcon.cpp)
  target_compile_options(strongbox_icon PRIVATE ${SB_WARNINGS})
  target_link_libraries(strongbox_icon PRIVATE sb_scenes sb_platform)
  add_custom_command(OUTPUT ${SB_STAGE}/icons/hicolor/48x48/apps/${STRONGBOX_APP_ID}.png
    COMMAND strongbox_icon ${SB_STAGE}/icons ${STRONGBOX_APP_ID}
    DEPENDS strongbox_icon
    COMMENT "Drawing the hicolor icons")
  add_custom_target(strongbox_icons ALL DEPENDS ${SB_STAGE}/icons/hicolor/48x48/apps/${STRONGBOX_APP_ID}.png)
  install(DIRECTORY ${SB_STAGE}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/Assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/strongbox)
install(FILES ${SB_STAGE}/${STRONGBOX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SB_STAGE}/${STRONGBOX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, and the copyright and changelog a Debian package must carry, compressed
# without a time stamp so the same sources give the same files.
configure_file(${SB_PACKAGING}/changelog.in ${SB_STAGE}/changelog @ONLY)
configure_file(${SB_PACKAGING}/strongbox.6.in ${SB_STAGE}/strongbox.6 @ONLY)
foreach(page changelog strongbox.6)
  add_custom_command(OUTPUT ${SB_STAGE}/${page}.gz
    COMMAND gzip -9 -n -c ${SB_STAGE}/${page} > ${SB_STAGE}/${page}.gz
    DEPENDS ${SB_STAGE}/${page})
endforeach()
add_custom_target(strongbox_docs ALL DEPENDS ${SB_STAGE}/changelog.gz ${SB_STAGE}/strongbox.6.gz)
install(FILES ${SB_PACKAGING}/copyright ${SB_STAGE}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${SB_STAGE}/strongbox.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The test that installs into a temporary prefix and plays a level with the installed binary.
if(TARGET strongbox)
  add_test(NAME Install.TreePlaysFromAnyFolder
    COMMAND ${SB_PACKAGING}/install-test ${CMAKE_BINARY_DIR} ${STRONGBOX_APP_ID})
  set_tests_properties(Install.TreePlaysFromAnyFolder PROPERTIES LABELS install TIMEOUT 300)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME strongbox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Strongbox developers")
set(CPACK_PACKAGE_CONTACT "The Strongbox developers <games@strongbox.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tap-only puzzle game of keys, locks and a safe")
set(CPACK_PACKAGE_DESCRIPTION "Keys with values wait on a board; a tapped free key walks to the front
and jumps into a short row kept in value order. Three equal keys merge into
the next value, locks take the keys of their value, and when every lock is
open the safe is won.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${SB_PACKAGING}/DebianLayout.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The rounded display face the game prefers; without it the text falls back to DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comfortaa")
include(CPack)
