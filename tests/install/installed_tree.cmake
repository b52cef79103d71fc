# The installed tree runs on its own: `cmake --install` into a fresh prefix, then the installed
# program, started from a folder outside both trees, finds its content beside its bin/, plays a
# second of an area headless and prints the version; the licence notices beside the content
# pass its content check; with its content gone it says so rather than read the source tree.
# The packaging files are where desktops look for them and pass both
# validators (scripts/install-deps installs them).
# Run with -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DAPP_ID=...
foreach(var BUILD_DIR WORK_DIR VERSION APP_ID)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "installed_tree.cmake needs -D${var}=...")
  endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
set(elsewhere ${WORK_DIR}/elsewhere)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${elsewhere})

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what} failed (${code}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(file bin/gatebreaker bin/gatebreaker-save share/gatebreaker/project.json
             share/gatebreaker/settings.json share/applications/${APP_ID}.desktop
             share/metainfo/${APP_ID}.metainfo.xml
             share/icons/hicolor/48x48/apps/${APP_ID}.png
             share/icons/hicolor/256x256/apps/${APP_ID}.png
             share/icons/hicolor/scalable/apps/${APP_ID}.svg share/man/man6/gatebreaker.6
             share/man/man1/gatebreaker-save.1 share/gatebreaker/licences/README.txt
             share/gatebreaker/licences/DejaVu.txt)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the installed tree lacks ${file}")
  endif()
endforeach()

# The content the build was made from must not be what the installed program finds.
set(ENV{GATEBREAKER_CONTENT} "")
run("--version" ${prefix}/bin/gatebreaker --version)
if(NOT out STREQUAL "gatebreaker ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${out}', not 'gatebreaker ${VERSION}'")
endif()
run("--check-content" ${prefix}/bin/gatebreaker --check-content)
if(NOT out MATCHES "content check: ${prefix}/share/gatebreaker loads without errors")
  message(FATAL_ERROR "the installed program did not read its own content:\n${out}")
endif()
run("a headless second of Z01A01" ${prefix}/bin/gatebreaker --headless --scene Z01A01
    --seconds 1 --mute --data-dir ${WORK_DIR}/data)

run("gatebreaker-save --version" ${prefix}/bin/gatebreaker-save --version)
if(NOT out STREQUAL "gatebreaker-save ${VERSION}\n")
  message(FATAL_ERROR "gatebreaker-save --version printed '${out}'")
endif()
file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop wm_class REGEX "^StartupWMClass=")
if(NOT wm_class STREQUAL "StartupWMClass=${APP_ID}")
  message(FATAL_ERROR "the desktop entry's StartupWMClass is '${wm_class}', not the window's")
endif()

foreach(validator appstreamcli desktop-file-validate)
  find_program(validator_${validator} ${validator})
  if(NOT validator_${validator})
    message(FATAL_ERROR "${validator} is missing: scripts/install-deps installs it")
  endif()
endforeach()
run("appstreamcli validate" ${validator_appstreamcli} validate --no-net --pedantic
    ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
run("desktop-file-validate" ${validator_desktop-file-validate}
    ${prefix}/share/applications/${APP_ID}.desktop)
if(NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate warns:\n${out}")
endif()

# Without its content the installed program fails and names where the content should be.
file(REMOVE ${prefix}/share/gatebreaker/project.json)
execute_process(COMMAND ${prefix}/bin/gatebreaker --check-content WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "${prefix}/share/gatebreaker")
  message(FATAL_ERROR "with its content gone the installed program read another (${code}):\n"
                      "${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
