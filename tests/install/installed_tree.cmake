# The installed tree runs on its own: `cmake --install` into a fresh prefix, then the installed
# program, started from a folder outside both trees, finds its content beside its bin/, plays a
# second of an area headless and prints the version. The packaging files are where desktops look
# for them. Run with -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DAPP_ID=...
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
             share/icons/hicolor/scalable/apps/${APP_ID}.svg)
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

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  run("appstreamcli validate" ${APPSTREAMCLI} validate --no-net --pedantic
      ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  run("desktop-file-validate" ${DESKTOP_FILE_VALIDATE}
      ${prefix}/share/applications/${APP_ID}.desktop)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
