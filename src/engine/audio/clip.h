#pragma once
// Sound clips: mono samples synthesised from content/sound/NAME.json, read once per content
// folder and kept for the life of the program, so voices and fields may hold plain pointers.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/content.h"
#include "engine/field_codec.h"

namespace gb {

/// Samples per second of every clip and of the mixer.
inline constexpr int kSampleRate = 44100;

class ClipLibrary;

/// A sound: mono samples at kSampleRate. A library's clip knows its length from its file and
/// is synthesised only once it is to be heard (ClipLibrary::Make); a clip made by hand has its
/// samples from the start.
struct AudioClip {
  /// Name in content/sound without ".json": "shot", "music/zone1".
  std::string name;
  /// Empty until made, for a library's clip.
  mutable std::vector<int16_t> samples;
  /// Samples the clip has, known before they are made (0 for a clip made by hand: its samples
  /// say).
  size_t frames = 0;
  /// The library that makes its samples; nullptr for a clip made by hand.
  ClipLibrary* library = nullptr;

  size_t frameCount() const { return frames ? frames : samples.size(); }
  /// Seconds of sound.
  float length() const { return static_cast<float>(frameCount()) / kSampleRate; }
};

/// The clips of one content folder, synthesised on first use.
class ClipLibrary {
 public:
  /// The one library of a content folder.
  static ClipLibrary& For(const std::string& contentDir);

  explicit ClipLibrary(std::string contentDir);
  /// A clip by name, its file read but its samples not made yet; nullptr with errors added when
  /// the file is missing or broken. A broken file is read once: later calls repeat its errors
  /// without reading it again.
  const AudioClip* Find(std::string_view name, std::vector<LoadError>& errors);
  /// The samples of one of this library's clips, synthesised on the first call (a call while
  /// another thread makes them waits for it).
  const std::vector<int16_t>& Make(const AudioClip& clip);
  /// Finds and makes every clip not made yet until `stop` is set: the `first` ones, then music,
  /// then the rest. Run on a worker thread at start, so no frame waits for a synthesis later.
  void RenderAll(const std::atomic<bool>& stop, const std::vector<std::string>& first = {});
  /// The sounds `j` names: every text in it, however deep, that is a sound file's name (a
  /// scene's music and button clicks), each once, in the order met.
  std::vector<std::string> NamedIn(const Json& j) const;
  /// Names of every sound file under content/sound, sorted (for the content check).
  std::vector<std::string> Names() const;
  std::string PathOf(std::string_view name) const;

 private:
  std::string m_dir;
  std::mutex m_mutex;
  // Clips a thread is making now: another thread that wants one waits for it (a long theme
  // is not made twice at once).
  std::set<std::string, std::less<>> m_making;
  std::condition_variable m_made;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> m_clips;
  // What each clip found is made from, until it is made.
  std::map<const AudioClip*, Sound> m_sounds;
  std::set<const AudioClip*> m_synthesising;
  std::map<std::string, std::vector<LoadError>, std::less<>> m_failed;
};

/// Reads every sound file of a content folder; the errors of broken ones are added.
void CheckSounds(const std::string& contentDir, std::vector<LoadError>& errors);

/// A clip by name ("shot"); null for none. An unknown or broken clip is a load error.
template <>
struct FieldCodec<const AudioClip*> {
  static bool Read(const Json& j, const AudioClip*& out, LoadContext& ctx, std::string& err);
  static Json Write(const AudioClip* clip) { return clip ? Json(clip->name) : Json(nullptr); }
};

}  // namespace gb
