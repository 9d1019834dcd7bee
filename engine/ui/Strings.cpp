// The string table is process-wide like the log: texts are read by labels in any scene, and a
// test that builds several scenes wants one table. A table is all or nothing per file, but one
// entry lacking a language only costs that entry its translation.
#include "engine/ui/Strings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/TextPlace.h"

namespace {

using nlohmann::json;

constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;
constexpr std::size_t kLanguages = 2;

// present tells a missing translation from one that is deliberately empty.
struct Entry {
  std::array<std::string, kLanguages> text;
  std::array<bool, kLanguages> present{};
};

struct State {
  std::map<std::string, Entry, std::less<>> table;
  bool loaded = false;
  Language language = Language::zh;
  // Starts at 1 so that a label's initial 0 counts as out of date.
  unsigned revision = 1;
  // Keys already logged. A missing key and a missing translation share this set, so a key is
  // reported once per table.
  std::set<std::string, std::less<>> reported;
};

State& S() {
  static State s;
  return s;
}

std::size_t Index(Language l) {
  // Chinese must stay at slot 0, because the fallback in Get reads that slot directly.
  return l == Language::en ? 1 : 0;
}

void EnsureLoaded() {
  State& s = S();
  if (s.loaded) return;
  s.loaded = true;  // one attempt: a broken default file is reported once, not on every label
  Strings::Load(Strings::DefaultPath());
}

void ReportOnce(std::string_view key, const std::string& line) {
  State& s = S();
  if (s.reported.insert(std::string(key)).second) Log::Warning(line);
}

}  // namespace

namespace Strings {

std::optional<Language> ParseLanguage(std::string_view text) {
  if (text == "zh") return Language::zh;
  if (text == "en") return Language::en;
  return std::nullopt;
}

const char* LanguageName(Language language) {
  return language == Language::en ? "en" : "zh";
}

Language FromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* v : {lcAll, lcMessages, lang}) {
    // A variable that is set but empty is passed over, while any other value decides at once:
    // LC_ALL=C gives English even when LANG is zh_CN.UTF-8.
    if (!v || !*v) continue;
    const std::string_view s(v);
    return s.substr(0, 2) == "zh" ? Language::zh : Language::en;
  }
  return Language::en;
}

Language FromEnvironment() {
  return FromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::filesystem::path DefaultPath() {
  return std::filesystem::path(TUFTWICK_ASSET_DIR) / "strings.json";
}

bool Load(const std::filesystem::path& file) {
  std::string error;
  if (Load(file, error)) return true;
  Log::Error("strings: ", error, "; the table stays as it was");
  return false;
}

bool Load(const std::filesystem::path& file, std::string& error) {
  // Set even if the load then fails, so that EnsureLoaded does not later read the default file
  // after an explicit load.
  S().loaded = true;
  std::error_code ec;
  // The error_code overload reports a missing file through ec instead of throwing.
  const auto size = std::filesystem::file_size(file, ec);
  std::ifstream in;
  if (!ec && size <= kMaxFileBytes) in.open(file, std::ios::binary);
  // A stream that was never opened still tests as good, so ec and the size have to be checked as
  // well as in. ec comes first in the message because size means nothing when it is set.
  if (ec || size > kMaxFileBytes || !in) {
    error = file.string() + (ec                     ? ": cannot be read (" + ec.message() + ")"
                             : size > kMaxFileBytes ? ": is too large"
                                                    : ": cannot be opened");
    return false;
  }
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, file.string(), error);
}

bool Parse(std::string_view text, std::string_view source) {
  std::string error;
  if (Parse(text, source, error)) return true;
  Log::Error("strings: ", error, "; the table stays as it was");
  return false;
}

bool Parse(std::string_view text, std::string_view source, std::string& error) {
  State& s = S();
  s.loaded = true;
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // The byte nlohmann stopped at is one past the offending character.
    const auto* parse = dynamic_cast<const json::parse_error*>(&e);
    // Only parse_error carries a byte position; other exceptions point at the start. The test for
    // 0 also keeps the subtraction from wrapping round.
    const std::size_t at = parse && parse->byte > 0 ? parse->byte - 1 : 0;
    error =
        std::string(source) + ":" + TextPlace::LineColumn(text, at) + ": " + TextPlace::JsonReason(e.what());
    return false;
  }
  // A root that is not an object, such as an array, ends in the same error as a missing "texts".
  const auto texts = root.is_object() ? root.find("texts") : root.end();
  if (!root.is_object() || texts == root.end() || !texts->is_object()) {
    error = std::string(source) + ": has no \"texts\" object";
    return false;
  }
  // Built aside and moved in at the end, so the error returns above leave the old table in use.
  decltype(s.table) table;
  for (const auto& [key, value] : texts->items()) {
    if (!value.is_object()) {
      Log::Error("strings: ", source, " \"", key, "\" is not an object of languages; skipped");
      continue;
    }
    Entry e;
    for (Language l : {Language::zh, Language::en}) {
      auto it = value.find(LanguageName(l));
      // A missing or non-string text leaves present false, and Get then falls back.
      if (it == value.end() || !it->is_string()) continue;
      e.text[Index(l)] = it->get<std::string>();
      e.present[Index(l)] = true;
    }
    table.emplace(key, std::move(e));
  }
  s.table = std::move(table);
  // A new table may have new faults, so keys reported earlier can be logged again. The revision
  // bump makes keyed labels fetch their text anew.
  s.reported.clear();
  ++s.revision;
  return true;
}

Language Current() {
  return S().language;
}

void SetLanguage(Language language) {
  State& s = S();
  // Leaving the revision alone here spares labels a pointless refresh.
  if (s.language == language) return;
  s.language = language;
  ++s.revision;
}

unsigned Revision() {
  return S().revision;
}

std::string Get(std::string_view key) {
  return Get(key, Current());
}

std::string Get(std::string_view key, Language language) {
  // An empty key is not a fault: it gives empty text without loading the table or logging.
  if (key.empty()) return {};
  EnsureLoaded();
  const State& s = S();
  auto it = s.table.find(key);
  if (it == s.table.end()) {
    ReportOnce(key, "strings: no text for key \"" + std::string(key) + "\"; it shows as its key");
    return std::string(key);
  }
  const Entry& e = it->second;
  if (e.present[Index(language)]) return e.text[Index(language)];
  ReportOnce(key, "strings: \"" + std::string(key) + "\" has no " + LanguageName(language) +
                      " text; the Chinese one stands in");
  return e.present[0] ? e.text[0] : std::string(key);
}

std::string Format(std::string_view key, const std::vector<std::string>& args) {
  return Format(key, args, Current());
}

std::string Format(std::string_view key, const std::vector<std::string>& args, Language language) {
  const std::string pattern = Get(key, language);
  // With no arguments the pattern is returned as it is, placeholders included.
  if (args.empty()) return pattern;
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // "{N}" with one digit: the table's texts take few arguments, and a lone brace stays as typed.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '0');
      // "{0}/{1}" with 3 and 5 gives 3/5, while "{2}" has no argument there and stays as typed.
      // Inserted text is not scanned again, so braces inside an argument are kept.
      if (n < args.size()) {
        out += args[n];
        // Together with the loop's own step this passes all three characters of the placeholder.
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

bool Has(std::string_view key) {
  EnsureLoaded();
  // True for any entry in the table, even one without a text in the current language.
  return S().table.find(key) != S().table.end();
}

std::vector<std::string> Keys() {
  EnsureLoaded();
  std::vector<std::string> keys;
  // std::map iterates in key order, which is what makes the result sorted.
  for (const auto& [k, e] : S().table) keys.push_back(k);
  return keys;
}

}  // namespace Strings
