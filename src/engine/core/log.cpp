#include "engine/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace gb {
namespace {

// The console: "[level] text" lines on stderr, the level coloured on a terminal. Information
// lines are gathered and written a block at a time (a line a frame written one by one cost a
// headless run a fifth of its time in system calls); a warning or an error goes out at once
// with everything before it, and so does the block once its oldest line is a tenth of a second
// old (at the next line), or at the program's end.
class Console {
 public:
  Console() : m_color(::isatty(STDERR_FILENO) == 1) {}

  void Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(m_mutex);
    const auto now = std::chrono::steady_clock::now();
    if (m_buffer.empty())
      m_since = now;
    static constexpr const char* kColor[] = {"\033[32m", "\033[33m\033[1m", "\033[31m\033[1m"};
    if (m_color)
      m_buffer += kColor[static_cast<int>(level)];
    m_buffer += '[';
    m_buffer += LogLevelName(level);
    m_buffer += ']';
    if (m_color)
      m_buffer += "\033[m";
    m_buffer += ' ';
    m_buffer += text;
    m_buffer += '\n';
    if (level != LogLevel::Info || m_buffer.size() > kBlock || now - m_since > kWait)
      Flush();
  }

  // Also at the program's end.
  void FlushAll() {
    std::lock_guard lock(m_mutex);
    Flush();
  }

 private:
  static constexpr size_t kBlock = 16 * 1024;
  static constexpr auto kWait = std::chrono::milliseconds(100);

  void Flush() {
    if (m_buffer.empty())
      return;
    std::fwrite(m_buffer.data(), 1, m_buffer.size(), stderr);
    std::fflush(stderr);
    m_buffer.clear();
  }

  std::mutex m_mutex;
  std::string m_buffer;
  std::chrono::steady_clock::time_point m_since;  // when the oldest line waiting came
  bool m_color;
};

struct LogState {
  Console console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  // Never freed: lines logged while the program ends still have somewhere to go, and the last
  // information lines are written out at exit.
  static LogState* state = [] {
    auto* s = new LogState();
    std::atexit([] { State().console.FlushAll(); });
    return s;
  }();
  return *state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  // Reached only by a value outside the enum; it is then logged as info.
  return spdlog::level::info;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.consoleOn)
    s.console.Write(level, text);
  if (s.file) {
    s.file->log(ToSpd(level), "{}", text);
    s.file->flush();
  }
  for (LogCapture* capture : s.captures)
    capture->m_lines.push_back({level, std::string(text)});
}

void Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

// The old logger is dropped first because spdlog refuses to register a name twice. An empty path
// just ends file logging and counts as success. When the new file can't be opened, the result is
// false and no file logger remains.
bool SetFile(const std::string& path) {
  LogState& s = State();
  if (s.file)
    spdlog::drop(s.file->name());
  s.file.reset();
  if (path.empty())
    return true;
  try {
    // The last argument truncates, so an existing file starts empty.
    s.file = spdlog::basic_logger_mt("gatebreaker-file", path, true);
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
  s.file->set_pattern("[%l] %v");
  // spdlog names the warning level "warning" and the error level "error" with these.
  return true;
}

void SetConsole(bool on) {
  State().consoleOn = on;
}

}  // namespace Log

LogCapture::LogCapture() {
  State().captures.push_back(this);
}

// Write keeps using the listed pointers, so a capture has to leave the list before it is gone.
LogCapture::~LogCapture() {
  auto& list = State().captures;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Counts lines equal to the whole text; Contains is the one that accepts a part.
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                        [&](const LogLine& l) { return l.level == level; }));
}

bool LogCapture::Contains(std::string_view part) const {
  return std::any_of(m_lines.begin(), m_lines.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

}  // namespace gb
