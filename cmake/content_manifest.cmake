# Writes the content manifest a phone build packs beside its content (see
# src/platform/content_unpack.h): a first line that changes whenever any content file does,
# then every file's path relative to the content folder.
#   cmake -DCONTENT_DIR=content -DOUT=build/android-assets/content/content.manifest -P this
foreach(var CONTENT_DIR OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "content_manifest.cmake needs -D${var}=...")
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE ${CONTENT_DIR} ${CONTENT_DIR}/*)
list(FILTER files EXCLUDE REGEX "(^|/)content\\.manifest$")
list(SORT files)
set(listing "")
set(hashes "")
foreach(file ${files})
  file(SHA256 ${CONTENT_DIR}/${file} hash)
  string(APPEND listing "${file}\n")
  string(APPEND hashes "${hash} ${file}\n")
endforeach()
string(SHA256 stamp "${hashes}")
file(WRITE ${OUT} "gatebreaker content ${stamp}\n${listing}")
