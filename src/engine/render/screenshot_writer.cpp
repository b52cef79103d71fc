/*
 * Encodes and writes each image in a task of its own, and keeps the task's future beside the path
 * until the main thread takes the result. Failures met by Collect stay in m_failed, so a later
 * Finish still reports them.
 */
#include "engine/render/screenshot_writer.h"

#include <chrono>
#include <fstream>

#include "engine/log.h"
#include "engine/render/png.h"

namespace gb {

ScreenshotWriter::~ScreenshotWriter() {
  Finish();
}

void ScreenshotWriter::Save(std::string path, Image image) {
  // The thread logs nothing: the log belongs to the main thread, which reports failures.
  std::future<bool> written = std::async(std::launch::async, [path, image = std::move(image)] {
    const std::vector<uint8_t> bytes = EncodePng(image);
    std::ofstream file(path, std::ios::binary);
    if (file)
      file.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
  });
  m_writing.push_back({std::move(path), std::move(written)});
}

void ScreenshotWriter::Take(bool wait) {
  std::erase_if(m_writing, [&](Writing& w) {
    // A wait of zero only polls: a task still running keeps its entry for a later call.
    if (!wait && w.written.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      return false;
    // With `wait` set, get() is what blocks until the task is done.
    if (!w.written.get()) {
      Log::Error("Cannot write the image file " + w.path);
      m_failed.push_back(w.path);
    }
    return true;
  });
}

void ScreenshotWriter::Collect() {
  if (!m_writing.empty())
    Take(false);
}

bool ScreenshotWriter::Finish(std::vector<std::string>* failed) {
  Take(true);
  const bool ok = m_failed.empty();
  if (failed)
    failed->insert(failed->end(), m_failed.begin(), m_failed.end());
  // Emptied so that the next Finish answers only for later failures.
  m_failed.clear();
  return ok;
}

}  // namespace gb
