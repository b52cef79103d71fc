#pragma once
// Screenshots saved off the frame loop: the pixels are read on the main thread (only it may ask
// the renderer), then encoded as PNG and written on a thread of their own, so no frame waits
// for the tens of milliseconds a full-screen encode takes.
#include <future>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace gb {

class ScreenshotWriter {
 public:
  ScreenshotWriter() = default;
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;
  /// Waits for what is still being written.
  ~ScreenshotWriter();

  /// Starts encoding and writing `image` to `path`.
  void Save(std::string path, Image image);
  /// Logs the files that could not be written among those done by now, without waiting.
  void Collect();
  /// Waits until every screenshot asked for is written; false (each failure logged, its path
  /// added to `failed`) when any since the last Finish could not be.
  bool Finish(std::vector<std::string>* failed = nullptr);
  /// Screenshots still being encoded or written.
  int pending() const { return static_cast<int>(m_writing.size()); }

 private:
  struct Writing {
    std::string path;
    std::future<bool> written;
  };
  // Takes the finished ones (all of them when `wait`), logging failures.
  void Take(bool wait);

  std::vector<Writing> m_writing;
  std::vector<std::string> m_failed;
};

}  // namespace gb
