# The libraries of the phone build, made from their source trees with the NDK's compiler, in
# place of the desktop's Debian packages. GB_ANDROID_DEPS holds one folder per library: Debian's
# source packages of the versions the desktop build is tested with (docs/android.md). Debian's
# sources leave out SDL2_ttf's bundled FreeType and HarfBuzz and spdlog's bundled fmt, so
# FreeType and fmt are folders of their own, and the text is shaped without HarfBuzz, as in the
# desktop's and the browser's builds.
set(GB_ANDROID_DEPS ${CMAKE_SOURCE_DIR}/android/deps CACHE PATH
    "Source trees of SDL2, SDL2_ttf, freetype, box2d, nlohmann_json, fmt, spdlog and CLI11")
foreach(dep SDL2 SDL2_ttf freetype box2d json fmt spdlog CLI11)
  if(NOT EXISTS ${GB_ANDROID_DEPS}/${dep}/CMakeLists.txt)
    message(FATAL_ERROR "The phone build needs the ${dep} sources in ${GB_ANDROID_DEPS}/${dep}"
                        " (docs/android.md)")
  endif()
endforeach()

# SDL itself is the one shared library beside libmain.so; the others are linked into it.
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
set(GB_TESTS OFF CACHE BOOL "" FORCE)
set(GB_BENCH OFF CACHE BOOL "" FORCE)
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
# FreeType reads TrueType only: its own inflate for the rare compressed font, no PNG glyphs.
foreach(ft_dep ZLIB BZIP2 PNG HARFBUZZ BROTLI)
  set(FT_DISABLE_${ft_dep} ON CACHE BOOL "" FORCE)
endforeach()
set(SDL2TTF_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
set(FMT_INSTALL OFF CACHE BOOL "" FORCE)
set(FMT_TEST OFF CACHE BOOL "" FORCE)
set(FMT_DOC OFF CACHE BOOL "" FORCE)
set(SPDLOG_FMT_EXTERNAL ON CACHE BOOL "" FORCE)
set(CLI11_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(CLI11_BUILD_EXAMPLES OFF CACHE BOOL "" FORCE)
set(CLI11_BUILD_DOCS OFF CACHE BOOL "" FORCE)

add_subdirectory(${GB_ANDROID_DEPS}/SDL2 deps/SDL2)
add_subdirectory(${GB_ANDROID_DEPS}/freetype deps/freetype EXCLUDE_FROM_ALL)
# SDL2_ttf asks for FreeType as a package; android/FindFreetype.cmake answers with the one above.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/android)
add_subdirectory(${GB_ANDROID_DEPS}/SDL2_ttf deps/SDL2_ttf)
add_subdirectory(${GB_ANDROID_DEPS}/box2d deps/box2d)
add_subdirectory(${GB_ANDROID_DEPS}/json deps/json)
add_subdirectory(${GB_ANDROID_DEPS}/fmt deps/fmt)
add_subdirectory(${GB_ANDROID_DEPS}/spdlog deps/spdlog)
add_subdirectory(${GB_ANDROID_DEPS}/CLI11 deps/CLI11)

# The names the desktop's package configs give, where a source tree makes only the plain one.
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2)
endif()
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf)
endif()
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d ALIAS box2d)
endif()

# The game includes SDL as <SDL2/SDL.h>, as the desktop's package lays it out.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sdl2-include)
if(NOT EXISTS ${CMAKE_BINARY_DIR}/sdl2-include/SDL2)
  file(CREATE_LINK ${GB_ANDROID_DEPS}/SDL2/include ${CMAKE_BINARY_DIR}/sdl2-include/SDL2 SYMBOLIC)
endif()
include_directories(${CMAKE_BINARY_DIR}/sdl2-include ${GB_ANDROID_DEPS}/SDL2/include)
