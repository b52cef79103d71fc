# The layers hold: a library's own view of src/ compiles what it declares and fails on an
# include against the layering; no game folder names the device library (SDL) itself, and no
# file of src/ includes through "../", past its view.
#   cmake -DCOMPILER=c++ -DLAYERS=build/layers -DSRC=src -DWORK_DIR=dir -P layer_check.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures 0)

# Each case: the library, the header it includes, and whether that builds.
set(cases
  "gb_combat|match/match_info.h|builds"      # the match's state, reached by name
  "gb_combat|hero/player_movement.h|fails"   # a fighter never includes the hero
  "gb_combat|match/inter_match_events.h|fails"
  "gb_progress|platform/settings.h|builds"
  "gb_platform_code|progress/player.h|fails" # services never include the game
  "gb_engine_content|platform/settings.h|fails"
  "gb_engine_core|engine/ui/image.h|fails"   # a part never includes one above it
  "gb_engine_core|engine/physics.h|fails"    # nor the one header that is that part's face
  "gb_engine_anim|engine/sprite.h|builds"    # the sprite track's one reach up
  "gb_engine_ui|engine/render/camera.h|builds"
  "gb_match|bot/autoplay.h|fails"            # nothing in the game includes the bot
  "gb_store|match/inter_match_events.h|builds")
set(n 0)
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 library)
  list(GET parts 1 header)
  list(GET parts 2 expect)
  math(EXPR n "${n} + 1")
  set(probe ${WORK_DIR}/probe_${n}.cc)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I ${LAYERS}/${library} ${probe}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "builds" AND NOT code EQUAL 0)
    message(SEND_ERROR "${library} should build with ${header}:\n${out}")
    math(EXPR failures "${failures} + 1")
  elseif(expect STREQUAL "fails")
    string(REGEX MATCH "${header}[^\n]*(No such file|not found)" missing "${out}")
    if(code EQUAL 0 OR NOT missing)
      message(SEND_ERROR "${library} should not find ${header}:\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()

# The game reaches the device only through the engine's input and render interfaces.
set(game_folders bot combat gadgets hero match menus options progress store waves)
foreach(folder ${game_folders})
  file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} hits REGEX "SDL_|<SDL")
    if(hits)
      message(SEND_ERROR "${file} names SDL; go through the engine's interface:\n${hits}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
file(GLOB_RECURSE files ${SRC}/*.h ${SRC}/*.cpp)
foreach(file ${files})
  file(STRINGS ${file} hits REGEX "#include \"\\.")
  if(hits)
    message(SEND_ERROR "${file} includes by a relative path, past its library's view: ${hits}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layering faults")
endif()
message(STATUS "${n} include probes and the folder scans hold")
