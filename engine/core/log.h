// The one logger: three levels, written to stderr and to an optional sink
// that tests replace to read the exact lines the game writes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  /// Adds a sink that sees every line; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Turns the stderr copy on or off (tests turn it off to keep output short).
  static void SetEchoToStderr(bool on);
};

/// RAII capture of every log line written while it lives.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  /// How many lines equal `text` exactly (at any level).
  int Count(std::string_view text) const;
  /// How many lines at `level` contain `fragment`.
  int CountContaining(LogLevel level, std::string_view fragment) const;
  bool Has(std::string_view text) const { return Count(text) > 0; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int id_ = -1;
  bool previousEcho_ = true;
};

}  // namespace engine
