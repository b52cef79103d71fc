/*
 * Keeps the sound clips of a content folder, made in two steps. Find reads a clip's description
 * and length and hands out a pointer; Make synthesises its samples when they are first wanted,
 * from the description Find left in m_sounds. Both mark their work as under way, do the slow part
 * without the lock, then wake the waiting threads, so different clips can be made side by side and
 * the same one is made once. RenderAll runs both steps ahead of need.
 */
#include "engine/audio/clip.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/synth.h"
#include "engine/core/text_file.h"
#include "engine/world.h"

namespace gb {

namespace fs = std::filesystem;

ClipLibrary& ClipLibrary::For(const std::string& contentDir) {
  // Never freed: voices on the audio thread may still read a clip while the program ends.
  static std::mutex mutex;
  static auto* libraries = new std::map<std::string, std::unique_ptr<ClipLibrary>>();
  std::lock_guard lock(mutex);
  // Keyed by the text of the path: two spellings of one folder give two libraries.
  auto& lib = (*libraries)[contentDir];
  if (!lib)
    lib = std::make_unique<ClipLibrary>(contentDir);
  return *lib;
}

ClipLibrary::ClipLibrary(std::string contentDir) : m_dir(std::move(contentDir)) {}

std::string ClipLibrary::PathOf(std::string_view name) const {
  return m_dir + "/sound/" + std::string(name) + ".json";
}

const AudioClip* ClipLibrary::Find(std::string_view name, std::vector<LoadError>& errors) {
  {
    std::unique_lock lock(m_mutex);
    // The clip another thread is making is waited for; any other is made here.
    m_made.wait(lock, [&] { return !m_making.contains(name); });
    if (auto it = m_clips.find(name); it != m_clips.end())
      return it->second.get();
    if (auto it = m_failed.find(name); it != m_failed.end()) {
      // A failure is remembered: later calls get the same errors again and the file is not read a
      // second time.
      errors.insert(errors.end(), it->second.begin(), it->second.end());
      return nullptr;
    }
    m_making.emplace(name);
  }
  // Synthesised without the lock: a clip another thread is making meanwhile (RenderAll) does
  // not hold this one up.
  auto made = [&](const AudioClip* clip) {
    // Both uses of this hold m_mutex, with the clip or failure already stored, so a woken thread
    // finds it.
    m_making.erase(m_making.find(name));
    m_made.notify_all();
    return clip;
  };
  std::vector<LoadError> found;
  const std::string path = PathOf(name);
  const bool safe =
      !name.empty() && name.find("..") == std::string_view::npos && !name.starts_with('/');
  if (!safe) {
    found.push_back({path, "", "not a sound name"});
  } else if (!IsRegularFile(path)) {
    found.push_back({path, "", "no sound '" + std::string(name) + "'"});
  } else {
    Content reader(m_dir);
    Sound sound;
    if (std::optional<Json> data = reader.ReadFile(path, found);
        data && ParseSound(*data, path, sound, found)) {
      auto clip = std::make_unique<AudioClip>();
      clip->name = std::string(name);
      clip->frames = SoundFrames(sound, kSampleRate);
      clip->library = this;
      std::lock_guard lock(m_mutex);
      // Must come before the next line moves `clip` away. The address used as key stays the same,
      // since only the unique_ptr moves.
      m_sounds.emplace(clip.get(), std::move(sound));
      return made(m_clips.emplace(std::string(name), std::move(clip)).first->second.get());
    }
  }
  errors.insert(errors.end(), found.begin(), found.end());
  std::lock_guard lock(m_mutex);
  m_failed.emplace(std::string(name), std::move(found));
  return made(nullptr);
}

const std::vector<int16_t>& ClipLibrary::Make(const AudioClip& clip) {
  std::unique_lock lock(m_mutex);
  // Without this wait a second caller would find the entry gone and return samples not yet
  // written.
  m_made.wait(lock, [&] { return !m_synthesising.contains(&clip); });
  auto it = m_sounds.find(&clip);
  if (it == m_sounds.end())  // made already, or not this library's
    return clip.samples;
  const Sound sound = std::move(it->second);
  m_sounds.erase(it);
  m_synthesising.insert(&clip);
  lock.unlock();
  // Without the lock: another clip being made meanwhile does not hold this one up.
  std::vector<int16_t> samples = RenderSound(sound, kSampleRate);
  lock.lock();
  clip.samples = std::move(samples);
  m_synthesising.erase(&clip);
  m_made.notify_all();
  return clip.samples;
}

void ClipLibrary::RenderAll(const std::atomic<bool>& stop, const std::vector<std::string>& first) {
  std::vector<std::string> names = first;
  std::vector<std::string> rest = Names();
  // Music next: the longest to make, and wanted as soon as an area opens.
  std::stable_partition(rest.begin(), rest.end(),
                        [](const std::string& n) { return n.starts_with("music/"); });
  // Names in `first` come up again here, which costs little: the second Find and Make return what
  // is stored.
  names.insert(names.end(), rest.begin(), rest.end());
  std::vector<LoadError> ignored;  // a broken clip is reported where it is used
  for (const std::string& name : names) {
    // Looked at between clips, so one already being made is finished first.
    if (stop)
      return;
    if (const AudioClip* clip = Find(name, ignored))
      Make(*clip);
  }
}

std::vector<std::string> ClipLibrary::NamedIn(const Json& j) const {
  const std::vector<std::string> all = Names();
  std::vector<std::string> out;
  auto walk = [&](const Json& v, auto& self) -> void {
    if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      // The binary search needs Names() in sorted order. Only whole strings count, and object keys
      // are not looked at.
      if (std::binary_search(all.begin(), all.end(), s) &&
          std::find(out.begin(), out.end(), s) == out.end())
        out.push_back(s);
    } else if (v.is_structured()) {
      for (const Json& e : v)
        self(e, self);
    }
  };
  walk(j, walk);
  return out;
}

std::vector<std::string> ClipLibrary::Names() const {
  return JsonFileNames(m_dir + "/sound");
}

void CheckSounds(const std::string& contentDir, std::vector<LoadError>& errors) {
  ClipLibrary& lib = ClipLibrary::For(contentDir);
  // Uses the shared library, so what loads or fails here stays cached for later lookups; no
  // samples are made.
  for (const std::string& name : lib.Names())
    lib.Find(name, errors);
}

bool FieldCodec<const AudioClip*>::Read(const Json& j, const AudioClip*& out, LoadContext& ctx,
                                        std::string& err) {
  if (j.is_null())
    return out = nullptr, true;
  if (!j.is_string())
    return err = "expected a sound clip name, got " + JsonKindName(j), false;
  const std::string name = j.get<std::string>();
  Content* content = ctx.world ? ctx.world->content() : nullptr;
  if (!content)
    return err = "no content to find sound clip '" + name + "' in", false;
  std::vector<LoadError> errors;
  // The field does not own the clip; the pointer stays good because libraries are never freed.
  out = ClipLibrary::For(content->dir()).Find(name, errors);
  if (!out) {
    err = "sound clip '" + name + "' cannot be loaded";
    if (!errors.empty())
      err += ": " + errors.front().ToString();
  }
  return out != nullptr;
}

}  // namespace gb
