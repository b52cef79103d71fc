#pragma once
// A phone's content sits inside the APK as assets, which only SDL's file streams can read and
// no folder listing can see. At start the game copies the files that the APK's content manifest
// lists into a folder of its own, once per content build, and reads them from there as a
// desktop reads its share/gatebreaker.
//
// The manifest ("content.manifest" at the top of the content): a first line that changes with
// every content build (cmake/content_manifest.cmake writes a hash of the files), then one file
// path a line, relative, with '/' between folders.
#include <filesystem>
#include <string>

namespace gb {

/// The manifest's name inside the content.
inline constexpr const char* kContentManifest = "content.manifest";

/// Makes `target` a copy of the files listed by `from`/content.manifest, read through SDL's
/// file streams (on a phone, `from` is a folder of the APK's assets, e.g. "content"). Nothing is
/// copied when `target` holds the same manifest already. A new copy is made beside `target` and
/// put in its place only when whole, so a failed or killed unpack leaves the old copy or none.
/// False with `error` naming the file and the fault (a manifest path that leaves the folder, a
/// listed file that cannot be read, a disk that is full).
bool UnpackContent(const std::string& from, const std::filesystem::path& target,
                   std::string& error);

}  // namespace gb
