// The engine log: levelled lines to stderr (or to a sink a test installs). Player-facing code
// reports problems here and carries on; nothing here ever throws.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void SetLevel(LogLevel level);
  static LogLevel Level();
  /// Parses "debug", "info", "warning"/"warn", "error", "off"; false on anything else.
  static bool ParseLevel(std::string_view text, LogLevel& out);
  /// Replaces the stderr writer (tests capture lines this way); an empty sink restores stderr.
  static void SetSink(Sink sink);

  template <class... Args>
  static void Debug(const Args&... args) {
    Write(LogLevel::Debug, args...);
  }
  template <class... Args>
  static void Info(const Args&... args) {
    Write(LogLevel::Info, args...);
  }
  template <class... Args>
  static void Warning(const Args&... args) {
    Write(LogLevel::Warning, args...);
  }
  template <class... Args>
  static void Error(const Args&... args) {
    Write(LogLevel::Error, args...);
  }

  template <class... Args>
  static void Write(LogLevel level, const Args&... args) {
    if (level < Level()) return;
    std::ostringstream out;
    (out << ... << args);
    Emit(level, out.str());
  }

 private:
  static void Emit(LogLevel level, std::string_view line);
};

/// Captures log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  explicit LogCapture(LogLevel level = LogLevel::Debug);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& Text() const { return m_text; }
  int Lines() const { return m_lines; }
  bool Contains(std::string_view s) const { return m_text.find(s) != std::string::npos; }
  int Count(std::string_view s) const;

 private:
  std::string m_text;
  int m_lines = 0;
  LogLevel m_oldLevel;
};
