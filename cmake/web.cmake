# The browser build (emscripten): the libraries come from scripts/build-web-deps in
# GB_WEB_DEPS (build-web/deps/st or build-web/deps/mt), the header-only ones from Debian's own
# headers, which the emscripten sysroot cannot see: a folder of links to just those.
if(NOT GB_WEB_DEPS)
  message(FATAL_ERROR "the web build needs -DGB_WEB_DEPS=build-web/deps/st or .../mt "
                      "(scripts/build-web-deps makes them)")
endif()
option(GB_WEB_THREADS "The browser build with threads (pthreads, a cross-origin isolated page)" OFF)
# Searched before the emscripten sysroot, whose SDL2 config names the ports (which download).
list(PREPEND CMAKE_FIND_ROOT_PATH ${GB_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${GB_WEB_DEPS})
foreach(package SDL2 SDL2_ttf box2d freetype)
  set(${package}_DIR ${GB_WEB_DEPS}/lib/cmake/${package} CACHE PATH "" FORCE)
endforeach()

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
endif()

set(GB_DEBIAN_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${GB_DEBIAN_HEADERS})
foreach(dir nlohmann spdlog fmt CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${GB_DEBIAN_HEADERS}/${dir} SYMBOLIC)
endforeach()
add_library(gb_debian_headers INTERFACE)
target_include_directories(gb_debian_headers SYSTEM INTERFACE ${GB_DEBIAN_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS gb_debian_headers)
add_library(CLI11::CLI11 ALIAS gb_debian_headers)
add_library(gb_spdlog INTERFACE)
target_link_libraries(gb_spdlog INTERFACE gb_debian_headers)
target_compile_definitions(gb_spdlog INTERFACE SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
add_library(spdlog::spdlog ALIAS gb_spdlog)

# Every object of a program with threads needs the atomics: the flag goes on everything.
if(GB_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()
# The coroutines come from <experimental/coroutine> there (engine/core/std_compat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game logs and goes on where a library throws (a JSON parse). "wasm": WebAssembly's own
# exceptions (every current browser has them); "js": emscripten's through JavaScript, 11% more
# code and slower frames (measured side by side in chromium: a frame's median 0.9 against
# 0.7 ms, start 2.0 against 1.7 s).
set(GB_WEB_EXCEPTIONS wasm CACHE STRING "How the browser build catches exceptions: wasm or js")
if(GB_WEB_EXCEPTIONS STREQUAL "wasm")
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
else()
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()

# The program the page loads: gatebreaker-st.js / gatebreaker-mt.js beside its .wasm (and, with
# threads, its worker script). The page makes Module and calls main itself; the content comes
# in the data file file_packager makes, for both.
function(gb_web_program)
  file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
  add_executable(gatebreaker ${CMAKE_SOURCE_DIR}/src/app/main.cpp ${web_sources})
  target_link_libraries(gatebreaker PRIVATE gb_app)
  if(GB_WEB_THREADS)
    set_target_properties(gatebreaker PROPERTIES OUTPUT_NAME gatebreaker-mt SUFFIX .js)
  else()
    set_target_properties(gatebreaker PROPERTIES OUTPUT_NAME gatebreaker-st SUFFIX .js)
  endif()
  set(exported _main _gb_web_back _gb_web_pause _gb_web_sync _gb_web_focus
               _gb_web_storage_failed _gb_web_query)
  list(JOIN exported "," exported)
  target_link_options(gatebreaker PRIVATE
    -sUSE_SDL=0 -sENVIRONMENT=web,worker -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXPORTED_FUNCTIONS=${exported}
    -sEXPORTED_RUNTIME_METHODS=FS,callMain,ccall,cwrap,UTF8ToString
    --pre-js ${CMAKE_SOURCE_DIR}/src/app/web/pre.js
    --js-library ${CMAKE_SOURCE_DIR}/src/app/web/library.js)
  set_property(TARGET gatebreaker APPEND PROPERTY LINK_DEPENDS
               ${CMAKE_SOURCE_DIR}/src/app/web/pre.js ${CMAKE_SOURCE_DIR}/src/app/web/library.js)
  if(GB_WEB_THREADS)
    # The art's and the sound's threads exist before main runs: a worker made later could not
    # start while the main thread waits for it.
    target_link_options(gatebreaker PRIVATE -sPTHREAD_POOL_SIZE=6)
  endif()
endfunction()
