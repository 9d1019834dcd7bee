#include "engine/platform/WindowPlacement.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace {
constexpr long kMaxCoordinate = 1 << 20;  // further out than any desktop reaches

bool ParseInt(const std::string& text, long lo, long hi, int& out) {
  try {
    size_t used = 0;
    long v = std::stol(text, &used);
    if (used != text.size() || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
  } catch (...) {
    return false;
  }
}
}  // namespace

WindowPlacement WindowPlacement::Load(const std::filesystem::path& dir) {
  WindowPlacement p;
  const std::filesystem::path file = dir / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return p;
  std::ifstream in(file);
  if (!in) {
    Log::Warning("window: cannot read ", file.string(), "; opening at the default size");
    return p;
  }
  std::string line;
  bool bad = false;
  int lines = 0;
  // Four short lines at most are written; a huge file is not ours.
  while (std::getline(in, line) && ++lines <= 64) {
    std::istringstream words(line);
    std::string key, value, extra;
    if (!(words >> key >> value) || (words >> extra)) {
      bad = bad || !line.empty();
      continue;
    }
    int v = 0;
    if (key == "size") {
      const size_t cross = value.find('x');
      int w = 0, h = 0;
      if (cross != std::string::npos && ParseInt(value.substr(0, cross), kMinSize, kMaxSize, w) &&
          ParseInt(value.substr(cross + 1), kMinSize, kMaxSize, h)) {
        p.width = w;
        p.height = h;
      } else {
        bad = true;
      }
    } else if (key == "position") {
      const size_t comma = value.find(',');
      int x = 0, y = 0;
      if (comma != std::string::npos &&
          ParseInt(value.substr(0, comma), -kMaxCoordinate, kMaxCoordinate, x) &&
          ParseInt(value.substr(comma + 1), -kMaxCoordinate, kMaxCoordinate, y)) {
        p.x = x;
        p.y = y;
      } else {
        bad = true;
      }
    } else if (key == "fullscreen" && ParseInt(value, 0, 1, v)) {
      p.fullscreen = v == 1;
    } else {
      bad = true;
    }
  }
  if (bad || lines > 64)
    Log::Warning("window: ignored what ", file.string(), " holds that is not a window placement");
  return p;
}

bool WindowPlacement::Save(const std::filesystem::path& dir) const {
  const std::filesystem::path file = dir / kFileName;
  const std::filesystem::path tmp = dir / (std::string(kFileName) + ".tmp");
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << "size " << width << "x" << height << "\n";
    if (x && y) out << "position " << *x << "," << *y << "\n";
    out << "fullscreen " << (fullscreen ? 1 : 0) << "\n";
    out.flush();
    if (!out) {
      Log::Warning("window: cannot write ", tmp.string());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    Log::Warning("window: cannot write ", file.string(), ": ", ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}
