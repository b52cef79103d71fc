/*
 * Sends each log line to the console, to an optional file and to the registered LogCapture
 * objects. All of them hang on one LogState, created on first use. Info, Warning and Error go
 * through Write, while SetFile and SetConsole change where later lines go.
 */
#include "engine/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace gb {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  static LogState state = [] {
    LogState s;
    s.console = spdlog::stderr_color_mt("gatebreaker");
    // The marks %^ and %$ bound the coloured part, so only the level is coloured and not the text.
    s.console->set_pattern("%^[%l]%$ %v");
    s.console->set_level(spdlog::level::info);
    return s;
  }();
  return state;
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
  // The text is passed as an argument, not as the format, so braces in it, as in "Lv {level}", are
  // printed as they stand.
  if (s.consoleOn)
    s.console->log(ToSpd(level), "{}", text);
  if (s.file) {
    s.file->log(ToSpd(level), "{}", text);
    // Flushed after every line, so the last lines before a crash are not left in the buffer.
    s.file->flush();
  }
  // Captures get every line, even with the console off and no file set.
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
