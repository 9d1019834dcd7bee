// Composition of the station keys: prefix, then the numbers in plain decimal.
#include "game/core/PrefKeys.h"

#include <charconv>

namespace PrefKeys {

namespace {
void AppendDecimal(std::string& out, int n) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  (void)ec;  // 16 chars always hold an int
  out.append(buf, end);
}
}  // namespace

std::string Compose(std::string_view prefix, int a) {
  std::string key(prefix);
  AppendDecimal(key, a);
  return key;
}

std::string Compose(std::string_view prefix, int a, int b) {
  std::string key(prefix);
  AppendDecimal(key, a);
  AppendDecimal(key, b);
  return key;
}

}  // namespace PrefKeys
