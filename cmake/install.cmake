# What `cmake --install` lays out, in the places a distribution expects: the program and the
# save tool in bin/, the content in the game's data folder (share/gatebreaker; the program looks
# there, beside its bin/) with the third-party licence notices beside it (licences/, which the
# content check knows holds notices for people), the screenshots with the documentation
# (share/doc/gatebreaker), and the desktop entry, icons, AppStream metadata and
# man pages under the data root (share/), wherever a packager puts the game's own data
# (Debian's games layout: -DCMAKE_INSTALL_DATADIR=share/games).
include(GNUInstallDirs)

set(GB_ICON_SIZES 16 24 32 48 64 128 256 512)
# Where the game lives on the web; the metadata's screenshots are published under it.
set(GB_HOMEPAGE "https://gatebreaker.org" CACHE STRING "The game's home page")
set(GB_DEVELOPER "The Gatebreaker developers" CACHE STRING "Who makes the game")
set(packaging ${CMAKE_SOURCE_DIR}/packaging/linux)
set(share ${CMAKE_INSTALL_DATAROOTDIR})

install(TARGETS gatebreaker gatebreaker-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gatebreaker)
# The notices travel with what they cover: beside the content, whatever the data folder is.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/licences/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/gatebreaker/licences)
install(FILES ${packaging}/${GB_APP_ID}.desktop DESTINATION ${share}/applications)

# The releases come from packaging/linux/releases.txt alone, and its newest must be this
# version: the version is written once, in project().
file(STRINGS ${packaging}/releases.txt release_lines ENCODING UTF-8)
set(GB_RELEASES_XML "")
set(newest "")
set(open_release FALSE)
foreach(line IN LISTS release_lines)
  if(line MATCHES "^#")
    continue()
  elseif(line MATCHES "^([0-9][0-9.]*) ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
    if(open_release)
      string(APPEND GB_RELEASES_XML "      </description>\n    </release>\n")
    endif()
    if(newest STREQUAL "")
      set(newest ${CMAKE_MATCH_1})
    endif()
    string(APPEND GB_RELEASES_XML
           "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\">\n"
           "      <description>\n")
    set(open_release TRUE)
  elseif(open_release AND NOT line STREQUAL "")
    string(APPEND GB_RELEASES_XML "        <p>${line}</p>\n")
  endif()
endforeach()
if(open_release)
  string(APPEND GB_RELEASES_XML "      </description>\n    </release>")
endif()
if(NOT newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/linux/releases.txt: the newest release is '${newest}', but the "
                      "project's version is ${PROJECT_VERSION}: add its release first")
endif()

# Screenshots made by the game itself at build time (headless, the software renderer): the
# main menu and a fight. They are installed with the documentation and named in the metadata
# under the home page, where a release publishes them.
set(shot_dir ${CMAKE_BINARY_DIR}/screenshots)
set(GB_SCREENSHOTS_XML "")
set(shot_files "")
foreach(shot "main-menu|--seconds,2.5|2.4|The main menu: the zone carousel|El menú principal: el carrusel de zonas"
             "fight|--scene,Z01A01,--autoplay,--seconds,14|13.5|A fight in the Neon District|Una pelea en el Distrito Neón")
  string(REPLACE "|" ";" parts "${shot}")
  list(GET parts 0 name)
  list(GET parts 1 args)
  list(GET parts 2 at)
  list(GET parts 3 caption)
  list(GET parts 4 caption_es)
  string(REPLACE "," ";" args "${args}")
  set(file ${shot_dir}/${name}.png)
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${shot_dir}/data-${name}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
            GATEBREAKER_CONTENT=${CMAKE_SOURCE_DIR}/content $<TARGET_FILE:gatebreaker> --headless
            --mute --seed 1 --data-dir ${shot_dir}/data-${name} --log ${shot_dir}/${name}.log
            --screen 1280x720 ${args} --screenshot ${at}:${file}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${shot_dir}/data-${name}
    DEPENDS gatebreaker
    COMMENT "Taking the ${name} screenshot"
    VERBATIM)
  list(APPEND shot_files ${file})
  set(type "")
  if(GB_SCREENSHOTS_XML STREQUAL "")
    set(type " type=\"default\"")
  endif()
  string(APPEND GB_SCREENSHOTS_XML
         "    <screenshot${type}>\n"
         "      <caption>${caption}</caption>\n"
         "      <caption xml:lang=\"es\">${caption_es}</caption>\n"
         "      <image type=\"source\" width=\"1280\" height=\"720\">"
         "${GB_HOMEPAGE}/screenshots/${name}.png</image>\n"
         "    </screenshot>\n")
endforeach()
string(STRIP "${GB_SCREENSHOTS_XML}" GB_SCREENSHOTS_XML)
set(GB_SCREENSHOTS_XML "    ${GB_SCREENSHOTS_XML}")
# The sanitizer build would take them again at every link, slowly: it makes them when asked.
if(GB_SANITIZE)
  add_custom_target(gb_screenshots DEPENDS ${shot_files})
else()
  add_custom_target(gb_screenshots ALL DEPENDS ${shot_files})
endif()
install(FILES ${shot_files} DESTINATION ${CMAKE_INSTALL_DOCDIR}/screenshots OPTIONAL)

configure_file(${packaging}/${GB_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${GB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${GB_APP_ID}.metainfo.xml DESTINATION ${share}/metainfo)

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
install(DIRECTORY ${icon_dir}/ DESTINATION ${share}/icons/hicolor)

# The man pages are the programs' own --help and --version, laid out by help2man; the game's
# page adds its data folder and files (packaging/linux/gatebreaker.h2m.in).
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(GB_DATA_PATH ${CMAKE_INSTALL_FULL_DATADIR}/gatebreaker)
  configure_file(${packaging}/gatebreaker.h2m.in ${CMAKE_BINARY_DIR}/man/gatebreaker.h2m @ONLY)
  set(man_pages "")
  foreach(page "gatebreaker|6|side-view action game: open four gates against waves of enemies"
               "gatebreaker-save|1|print, write and check Gatebreaker save files")
    string(REPLACE "|" ";" parts "${page}")
    list(GET parts 0 program)
    list(GET parts 1 section)
    list(GET parts 2 what)
    set(out ${CMAKE_BINARY_DIR}/man/${program}.${section})
    set(include "")
    if(program STREQUAL "gatebreaker")
      set(include --include ${CMAKE_BINARY_DIR}/man/gatebreaker.h2m)
    endif()
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ${HELP2MAN}
              --no-info --no-discard-stderr --section ${section} --name ${what} ${include}
              --output ${out} $<TARGET_FILE:${program}>
      DEPENDS ${program} ${packaging}/gatebreaker.h2m.in
      COMMENT "Writing the man page of ${program}"
      VERBATIM)
    install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
    list(APPEND man_pages ${out})
  endforeach()
  add_custom_target(gb_man ALL DEPENDS ${man_pages})
else()
  message(WARNING "help2man is missing (scripts/install-deps installs it): no man pages")
endif()
