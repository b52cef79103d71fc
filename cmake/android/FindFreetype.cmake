# The phone build's FreeType is the freetype target built from its sources beside SDL2_ttf
# (cmake/android.cmake), which asks for it as a package.
if(TARGET freetype)
  if(NOT TARGET Freetype::Freetype)
    add_library(Freetype::Freetype ALIAS freetype)
  endif()
  set(FREETYPE_LIBRARIES freetype)
  get_target_property(FREETYPE_INCLUDE_DIRS freetype INTERFACE_INCLUDE_DIRECTORIES)
  set(Freetype_FOUND TRUE)
  set(FREETYPE_FOUND TRUE)
else()
  set(Freetype_FOUND FALSE)
  set(FREETYPE_FOUND FALSE)
endif()
