# The layers of src/, enforced by the compiler: every library compiles against a view of its own
# (build/layers/NAME), a folder of links to just the parts of src/ it may include, in place of
# src/ itself. An include of a part the library does not declare finds no file and fails to
# build. The engine's one-header-per-concept files (src/engine/*.h) go with the part whose
# face they are; one named in no list below is seen by every library.
#
#   gb_layer(NAME FOLDER DIR [SEES lib...] [REACHES file...])
#
# SEES: the libraries below this one; what they see, this one sees too. REACHES: the few headers
# of a library above that this one includes by name (the match's state that the fighters read),
# for this library alone. The object libraries (see the registry's note in CMakeLists.txt) and
# their views are made at configure time; a new folder of src/ needs a gb_layer line.
set(GB_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)
file(GLOB GB_ENGINE_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.h)
# The core's faces include the content's data (content.h: JSON, load errors, the project) and
# the device's haptics, which every part reads.
set(GB_FACES_engine/core object.h world.h handle.h log.h random.h trace.h system.h
                         field_codec.h content.h haptics.h)
set(GB_FACES_engine/text text.h)
set(GB_FACES_engine/physics physics.h)
set(GB_FACES_engine/anim anim.h)
set(GB_FACES_engine/render render.h sprite.h painter.h)
set(GB_FACES_engine/ui ui.h)
set(GB_FACES_engine/input input.h)
set(GB_FACES_engine/audio audio.h)
set(GB_FACED engine/core engine/text engine/physics engine/anim engine/render engine/ui
             engine/input engine/audio)

# A view's folder of links: every folder in `folders` whole with its faces, every file in
# `files` alone.
function(gb_make_view view folders files)
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view}/engine)
  set(all_faces)
  foreach(part ${GB_FACED})
    list(APPEND all_faces ${GB_FACES_${part}})
  endforeach()
  foreach(header ${GB_ENGINE_HEADERS})
    get_filename_component(name ${header} NAME)
    set(seen TRUE)
    if(name IN_LIST all_faces)
      set(seen FALSE)
      foreach(part ${GB_FACED})
        if(part IN_LIST folders AND name IN_LIST GB_FACES_${part})
          set(seen TRUE)
        endif()
      endforeach()
    endif()
    if(seen)
      file(CREATE_LINK ${header} ${view}/engine/${name} SYMBOLIC)
    endif()
  endforeach()
  foreach(folder ${folders})
    get_filename_component(parent ${view}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
  foreach(file ${files})
    get_filename_component(folder ${file} DIRECTORY)
    if(folder IN_LIST folders)
      continue()
    endif()
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/src/${file})
      message(FATAL_ERROR "layers: src/${file} (named by REACHES) does not exist")
    endif()
    file(MAKE_DIRECTORY ${view}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${file} ${view}/${file} SYMBOLIC)
  endforeach()
endfunction()

function(gb_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "SEES;REACHES")
  set(folders ${arg_FOLDER})
  foreach(below ${arg_SEES})
    if(NOT TARGET ${below})
      message(FATAL_ERROR "layers: ${name} sees ${below}, which is not made yet (order them)")
    endif()
    get_target_property(seen ${below} GB_LAYER_FOLDERS)
    list(APPEND folders ${seen})
  endforeach()
  list(REMOVE_DUPLICATES folders)

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${arg_FOLDER}/*.cpp)
  # A folder with no code yet still makes a (nearly empty) library.
  add_library(${name} OBJECT ${sources} ${CMAKE_SOURCE_DIR}/src/app/empty_unit.cpp)
  set_target_properties(${name} PROPERTIES GB_LAYER_FOLDERS "${folders}")
  gb_make_view(${GB_LAYERS_DIR}/${name} "${folders}" "${arg_REACHES}")
  target_include_directories(${name} PRIVATE ${GB_LAYERS_DIR}/${name})
  target_link_libraries(${name} PUBLIC gb_third_party)
  set_property(GLOBAL APPEND PROPERTY GB_LAYERS ${name})
endfunction()

# A view of every folder, for the programs, the tests and the tools, which wire all the layers.
function(gb_whole_view name)
  get_property(layers GLOBAL PROPERTY GB_LAYERS)
  set(folders)
  foreach(layer ${layers})
    get_target_property(seen ${layer} GB_LAYER_FOLDERS)
    list(APPEND folders ${seen})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  gb_make_view(${GB_LAYERS_DIR}/${name} "${folders};${ARGN}" "")
endfunction()
