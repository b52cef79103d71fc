# What `cmake --install` lays out, in the places a distribution expects: the program and the
# save tool in bin/, the content in share/gatebreaker (the program looks there, beside its
# bin/), and the desktop entry, icons and AppStream metadata under share/.
include(GNUInstallDirs)

set(GB_APP_ID org.gatebreaker.Gatebreaker)
set(GB_RELEASE_DATE 2026-12-24)
set(GB_ICON_SIZES 16 24 32 48 64 128 256 512)
set(packaging ${CMAKE_SOURCE_DIR}/packaging/linux)

install(TARGETS gatebreaker gatebreaker-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gatebreaker)
install(FILES ${packaging}/${GB_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${packaging}/${GB_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${GB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${GB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn from the game's vector art at build time.
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files ${icon_dir}/scalable/apps/${GB_APP_ID}.svg)
foreach(size ${GB_ICON_SIZES})
  list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/${GB_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND gatebreaker-icon ${CMAKE_SOURCE_DIR}/content ${icon_dir} ${GB_APP_ID} ${GB_ICON_SIZES}
  DEPENDS gatebreaker-icon ${CMAKE_SOURCE_DIR}/content/art/icon.json
          ${CMAKE_SOURCE_DIR}/content/art/palette.json
  COMMENT "Drawing the icons")
add_custom_target(gb_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
