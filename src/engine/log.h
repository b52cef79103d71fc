#pragma once
// The game's one log: information, warning and error lines. The texts the game writes are part
// of its vocabulary, so tests assert on them through LogCapture.
#include <string>
#include <string_view>
#include <vector>

namespace gb {

enum class LogLevel { Info, Warning, Error };

/// A line as written, with its level.
struct LogLine {
  LogLevel level;
  std::string text;
};

/// Name of a level as it appears in log files: "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

/// Sends every line, with its level, to a file as well as the console. Empty path: no file.
/// Returns false when the file cannot be opened.
bool SetFile(const std::string& path);
/// Quiet console (tests, benchmarks): lines still reach files and captures.
void SetConsole(bool on);
}  // namespace Log

/// Collects every line written while it lives (nested captures each see all lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return m_lines; }
  /// Number of lines whose text equals `text` exactly.
  int Count(std::string_view text) const;
  /// Number of lines of a level.
  int Count(LogLevel level) const;
  /// True when some line contains `part`.
  bool Contains(std::string_view part) const;
  void Clear() { m_lines.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> m_lines;
};

}  // namespace gb
