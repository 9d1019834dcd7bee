/*
 * Filters, formats and writes log lines through one global level and one global sink. Log::Write
 * drops lines below the level before formatting them, then Emit hands the text to the sink, or to
 * stderr when none is set. LogCapture borrows both globals for its lifetime.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace {
LogLevel g_level = LogLevel::Info;
Log::Sink g_sink;
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    default:
      return "";
  }
}
}  // namespace

void Log::SetLevel(LogLevel level) {
  g_level = level;
}
LogLevel Log::Level() {
  return g_level;
}

// On an unknown word `out` keeps its earlier value.
bool Log::ParseLevel(std::string_view t, LogLevel& out) {
  if (t == "debug")
    out = LogLevel::Debug;
  else if (t == "info")
    out = LogLevel::Info;
  else if (t == "warning" || t == "warn")
    out = LogLevel::Warning;
  else if (t == "error")
    out = LogLevel::Error;
  else if (t == "off")
    out = LogLevel::Off;
  else
    return false;
  return true;
}

void Log::SetSink(Sink sink) {
  g_sink = std::move(sink);
}

void Log::Emit(LogLevel level, std::string_view line) {
  if (g_sink) {
    g_sink(level, line);
    return;
  }
  // A string_view need not end in a zero byte, so its length is passed along.
  std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture(LogLevel level) : m_oldLevel(Log::Level()) {
  Log::SetLevel(level);
  Log::SetSink([this](LogLevel, std::string_view line) {
    m_text.append(line);
    m_text.push_back('\n');
    ++m_lines;
  });
}

LogCapture::~LogCapture() {
  // The sink holds `this`, so it must go before the members do.
  Log::SetSink({});
  Log::SetLevel(m_oldLevel);
}

int LogCapture::Count(std::string_view s) const {
  int n = 0;
  for (size_t pos = m_text.find(s); pos != std::string::npos; pos = m_text.find(s, pos + s.size())) ++n;
  return n;
}
