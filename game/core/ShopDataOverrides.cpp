/*
 * Applies number changes for a single run to the parsed shop.json. An assignment is first split at
 * its '=' into a path and a value, both kept as text. Checking and applying then go the same way:
 * the path is walked step by step through the JSON tree, and the number it reaches is replaced
 * only if the new text fits that number's kind. Failures come back as a one-line message, not an
 * exception. The installed list is one per process and is stored without being checked here.
 */
#include "game/core/ShopDataOverrides.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "game/core/AssetDir.h"
#include "game/core/detail/ShopJson.h"

namespace {
using json = ShopJson;

std::vector<ShopDataOverride>& List() {
  static std::vector<ShopDataOverride> list;
  return list;
}

// Neighbouring, leading or trailing dots give empty steps, and an empty path gives one empty step,
// so the caller can reject them all with a single test.
std::vector<std::string> Steps(std::string_view path) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    out.emplace_back(
        path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return out;
}

/// The member or element `path` names, or nullptr with `error` saying where the walk stopped.
json* Find(json& root, const std::string& path, std::string& error) {
  json* at = &root;
  std::string walked;
  for (const std::string& step : Steps(path)) {
    if (step.empty()) {
      error = "--set " + path + ": empty step in the path";
      return nullptr;
    }
    // The container decides how a step is read: in an object "3" is a member name, in a list it is
    // a zero-based index. For map1.beds.3.price the walk goes through two members, the fourth
    // element of beds, then a member of that element.
    if (at->is_object()) {
      auto it = at->find(step);
      if (it == at->end()) {
        error =
            "--set " + path + ": shop.json has no \"" + step + "\"" + (walked.empty() ? "" : " in " + walked);
        return nullptr;
      }
      at = &*it;
    } else if (at->is_array()) {
      size_t index = 0;
      auto [p, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
      // The whole step must be digits and inside the list: "3x" leaves p short of the end, "-1"
      // does not parse as an unsigned index, and 4 is refused in a list of 4.
      if (ec != std::errc() || p != step.data() + step.size() || index >= at->size()) {
        error = "--set " + path + ": " + walked + " is a list of " + std::to_string(at->size()) +
                ", no element '" + step + "'";
        return nullptr;
      }
      at = &(*at)[index];
    } else {
      error = "--set " + path + ": " + walked + " is a value, not a section";
      return nullptr;
    }
    walked += (walked.empty() ? "" : ".") + step;
  }
  return at;
}

/// Sets the number at `o.path`; false with `error` when the path or the value does not fit.
bool SetOne(json& root, const ShopDataOverride& o, std::string& error) {
  json* target = Find(root, o.path, error);
  if (!target) return false;
  if (!target->is_number()) {
    error = "--set " + o.path + ": that is " + std::string(target->type_name()) + ", not a number";
    return false;
  }
  const char* b = o.value.data();
  const char* e = b + o.value.size();
  // The kind already in the file decides the parse. For a member holding 120, "90" is taken, but
  // "90.5" stops at the dot and is refused, as is a number too large for long long.
  if (target->is_number_integer()) {
    long long n = 0;
    auto [p, ec] = std::from_chars(b, e, n);
    if (ec != std::errc() || p != e) {
      error = "--set " + o.path + ": needs a whole number, not '" + o.value + "'";
      return false;
    }
    // The parser stores an integer written without a minus sign as unsigned, so a member written
    // as 120 refuses -5 while one written as -3 accepts it.
    if (target->is_number_unsigned() && n < 0) {
      error = "--set " + o.path + ": needs a number of 0 or more, not '" + o.value + "'";
      return false;
    }
    *target = n;
    return true;
  }
  double d = 0;
  auto [p, ec] = std::from_chars(b, e, d);
  // from_chars also reads "inf" and "nan", which JSON cannot hold, hence the finite test.
  if (ec != std::errc() || p != e || !std::isfinite(d)) {
    error = "--set " + o.path + ": needs a number, not '" + o.value + "'";
    return false;
  }
  *target = d;
  return true;
}

// A file that cannot be opened yields an empty text, which Check then reports as not parsing.
std::string ReadAssets() {
  std::ifstream in(AssetDir::File("shop.json"), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

namespace ShopDataOverrides {

bool ParseAssignment(std::string_view text, ShopDataOverride& out, std::string& error) {
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0 || eq + 1 == text.size()) {
    error = "--set needs PATH=VALUE (e.g. map1.beds.3.price=90), not '" + std::string(text) + "'";
    return false;
  }
  out.path = std::string(text.substr(0, eq));
  out.value = std::string(text.substr(eq + 1));
  return true;
}

std::string Check(std::string_view text, const std::vector<ShopDataOverride>& overrides) {
  if (overrides.empty()) return "";
  json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return "--set: shop.json does not parse, so nothing in it can be set";
  std::string error;
  // The changes go into a local tree that is dropped on return; only the message matters, and it
  // stays empty when every override fits.
  ApplyTo(root, overrides, error);
  return error;
}

bool ApplyTo(ShopJson& root, const std::vector<ShopDataOverride>& overrides, std::string& error) {
  // List order counts: when two overrides name the same path, the later one wins.
  for (const ShopDataOverride& o : overrides)
    if (!SetOne(root, o, error)) return false;
  return true;
}

std::string CheckAgainstAssets(const std::vector<ShopDataOverride>& overrides) {
  return overrides.empty() ? std::string() : Check(ReadAssets(), overrides);
}

void Install(std::vector<ShopDataOverride> overrides) {
  List() = std::move(overrides);
}

const std::vector<ShopDataOverride>& Installed() {
  return List();
}

}  // namespace ShopDataOverrides
