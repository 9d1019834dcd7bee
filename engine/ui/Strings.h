// The table of every text a player reads, in each language the game speaks (assets/strings.json),
// and the language now shown. Code names a text by its key; a label bound to a key (Text::SetKey)
// follows a change of language by itself. Log lines are not in here: they keep their own words.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Language { zh, en };

namespace Strings {

/// "zh" or "en"; nullopt for anything else.
std::optional<Language> ParseLanguage(std::string_view text);
const char* LanguageName(Language language);
/// The desktop's choice: the first of LC_ALL, LC_MESSAGES, LANG that is set and not empty;
/// "zh..." gives Chinese, anything else (or nothing) English.
Language FromLocale(const char* lcAll, const char* lcMessages, const char* lang);
Language FromEnvironment();

/// TUFTWICK_ASSET_DIR "/strings.json".
std::filesystem::path DefaultPath();
/// Replaces the table with the file's; on a missing or malformed file logs one line, keeps the
/// table it had and returns false. Never throws.
bool Load(const std::filesystem::path& file);
/// The same, but the fault is not logged: it is given as one line naming the file and the place
/// ("FILE:LINE:COL: ...") for the caller to report.
bool Load(const std::filesystem::path& file, std::string& error);
/// The same for a JSON text; `source` names it in log lines.
bool Parse(std::string_view text, std::string_view source);
bool Parse(std::string_view text, std::string_view source, std::string& error);

/// Chinese until told otherwise: the game's own language.
Language Current();
/// Shown labels re-read their texts when this changes (a new language or a new table).
void SetLanguage(Language language);
/// Bumped by every SetLanguage that changes the language and every table load.
unsigned Revision();

/// The text of `key` in the current language (or `language`). Where an entry lacks that language
/// the Chinese text stands in; an unknown key shows as itself. Each fault is logged once.
/// The default table is read on first use when none was loaded.
std::string Get(std::string_view key);
std::string Get(std::string_view key, Language language);
/// Get(key) with "{0}", "{1}", ... replaced by `args`.
std::string Format(std::string_view key, const std::vector<std::string>& args);
std::string Format(std::string_view key, const std::vector<std::string>& args, Language language);
bool Has(std::string_view key);
/// Every key of the table, sorted.
std::vector<std::string> Keys();

}  // namespace Strings
