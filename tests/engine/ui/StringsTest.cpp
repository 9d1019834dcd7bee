// The string table: the desktop locale rule, lookups and their fallbacks, labels that follow the
// language, and the shipped table itself (both languages everywhere, every key code names).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;

// Tests that load their own table or switch language put the game's back afterwards: the table is
// process-wide.
class StringsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Strings::Load(Strings::DefaultPath());
    Strings::SetLanguage(Language::zh);
  }
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HasCjk(const std::string& s) {
  // U+4E00..U+9FFF are the three-byte sequences E4 B8 80 .. E9 BF BF.
  for (unsigned char c : s)
    if (c >= 0xE4 && c <= 0xE9) return true;
  return false;
}

std::multiset<std::string> Placeholders(const std::string& s) {
  static const std::regex re(R"(\{[0-9]\}|<color=#[0-9A-Fa-f]{6}>|</color>)");
  std::multiset<std::string> out;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

}  // namespace

TEST(StringsLocale, DesktopLocalePicksChineseOnlyForZh) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language want;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, Language::en},  // nothing set: English
      {"", "", "", Language::en},                 // set but empty counts as unset
      {nullptr, nullptr, "zh_CN.UTF-8", Language::zh},
      {nullptr, nullptr, "zh", Language::zh},
      {nullptr, nullptr, "en_GB.UTF-8", Language::en},
      {nullptr, nullptr, "C.UTF-8", Language::en},
      {nullptr, "zh_TW.UTF-8", "en_US.UTF-8", Language::zh},  // LC_MESSAGES before LANG
      {"C", "zh_CN.UTF-8", "zh_CN.UTF-8", Language::en},      // LC_ALL before both
      {"", "zh_HK", "en_US", Language::zh},
      {"de_DE.UTF-8", nullptr, nullptr, Language::en},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Strings::FromLocale(c.lcAll, c.lcMessages, c.lang), c.want)
        << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
        << (c.lang ? c.lang : "-");
}

TEST(StringsLocale, LanguageNamesRoundTripAndNothingElseParses) {
  for (Language l : {Language::zh, Language::en})
    EXPECT_EQ(Strings::ParseLanguage(Strings::LanguageName(l)), l);
  for (const char* bad : {"", "ZH", "zh_CN", "english", "fr", " en"})
    EXPECT_FALSE(Strings::ParseLanguage(bad).has_value()) << bad;
}

TEST_F(StringsTest, LookupsFallBackSoundlyAndSayWhyOnce) {
  ASSERT_TRUE(Strings::Parse(R"({"texts": {
      "a.both": {"zh": "两个", "en": "Both"},
      "a.zh_only": {"zh": "只有中文"},
      "a.count": {"zh": "照顾{0}只{1}", "en": "Care for {0} {1} {9} {x"},
      "a.bad": 7}})",
                             "test"));
  LogCapture log(LogLevel::Warning);
  struct Case {
    const char* key;
    Language language;
    const char* want;
  };
  const Case cases[] = {
      {"a.both", Language::zh, "两个"},
      {"a.both", Language::en, "Both"},
      {"a.zh_only", Language::en, "只有中文"},   // a missing translation shows the game's own text
      {"a.missing", Language::en, "a.missing"},  // an unknown key shows as itself, never empty
      {"a.bad", Language::zh, "a.bad"},          // a malformed entry was skipped
      {"", Language::en, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Strings::Get(c.key, c.language), c.want) << c.key;
  EXPECT_EQ(Strings::Get("a.missing", Language::zh), "a.missing");
  EXPECT_EQ(log.Count("a.missing"), 1) << "each fault is logged once: " << log.Text();
  EXPECT_EQ(log.Count("a.zh_only"), 1);
  // Placeholders past the arguments and lone braces stay as typed.
  EXPECT_EQ(Strings::Format("a.count", {"3", "狗"}, Language::zh), "照顾3只狗");
  EXPECT_EQ(Strings::Format("a.count", {"3", "dogs"}, Language::en), "Care for 3 dogs {9} {x");
}

TEST_F(StringsTest, ABrokenTableKeepsTheOneBefore) {
  ASSERT_TRUE(Strings::Parse(R"({"texts": {"k.one": {"zh": "一", "en": "One"}}})", "good"));
  const unsigned before = Strings::Revision();
  LogCapture log(LogLevel::Error);
  for (const char* bad : {"", "{", "[]", R"({"texts": []})", R"({"other": {}})"})
    EXPECT_FALSE(Strings::Parse(bad, "broken.json")) << bad;
  EXPECT_FALSE(Strings::Load("/nonexistent/strings.json"));
  EXPECT_TRUE(log.Contains("broken.json"));
  EXPECT_TRUE(log.Contains("/nonexistent/strings.json"));
  EXPECT_EQ(Strings::Get("k.one", Language::en), "One");
  EXPECT_EQ(Strings::Revision(), before);
}

TEST_F(StringsTest, KeyedLabelsFollowTheLanguageAndFixedOnesDoNot) {
  ASSERT_TRUE(Strings::Parse(R"({"texts": {
      "t.title": {"zh": "设置", "en": "Settings"},
      "t.level": {"zh": "加速{0}", "en": "Speed {0}"}}})",
                             "test"));
  Strings::SetLanguage(Language::zh);
  Text title, level, fixed;
  title.SetKey("t.title");
  level.SetKey("t.level", {"4"});
  fixed.SetText("$120");
  EXPECT_EQ(title.text(), "设置");
  EXPECT_EQ(level.PlainText(), "加速4");
  ASSERT_EQ(title.Spans().size(), 1u);
  EXPECT_EQ(title.Spans()[0].text, "设置");

  Strings::SetLanguage(Language::en);
  EXPECT_EQ(title.text(), "Settings");
  EXPECT_EQ(level.text(), "Speed 4");
  ASSERT_EQ(title.Spans().size(), 1u);
  EXPECT_EQ(title.Spans()[0].text, "Settings") << "the drawn runs follow too, not only text()";
  EXPECT_EQ(fixed.text(), "$120");

  // A fixed text replaces the key for good; a new key binds again.
  title.SetText("$5");
  Strings::SetLanguage(Language::zh);
  EXPECT_EQ(title.text(), "$5");
  EXPECT_TRUE(title.key().empty());
  title.SetKey("");
  EXPECT_EQ(title.text(), "");
}

TEST(StringsTable, ShippedTableHasBothLanguagesForEveryKey) {
  const auto root = nlohmann::json::parse(ReadFile(Strings::DefaultPath()), nullptr, false);
  ASSERT_TRUE(root.is_object() && root.contains("texts")) << Strings::DefaultPath();
  const auto& texts = root["texts"];
  ASSERT_GT(texts.size(), 0u);
  for (const auto& [key, entry] : texts.items()) {
    ASSERT_TRUE(entry.is_object()) << key;
    ASSERT_TRUE(entry.contains("zh") && entry["zh"].is_string()) << key;
    ASSERT_TRUE(entry.contains("en") && entry["en"].is_string()) << key;
    const std::string zh = entry["zh"], en = entry["en"];
    EXPECT_FALSE(zh.empty()) << key;
    EXPECT_FALSE(en.empty()) << key;
    // The same numbers and colour spans in both, or one language would drop a count.
    EXPECT_EQ(Placeholders(zh), Placeholders(en)) << key;
    // English players read no Chinese, except the Chinese language button naming itself.
    if (key != "settings.lang_zh") {
      EXPECT_FALSE(HasCjk(en)) << key << ": " << en;
    }
  }
}

TEST(StringsTable, EveryKeyTheCodeAndShopDataNameExists) {
  const fs::path root = fs::path(TUFTWICK_ASSET_DIR).parent_path();
  std::set<std::string> sections;
  for (const std::string& k : Strings::Keys()) sections.insert(k.substr(0, k.find('.')));
  std::string alternatives;
  for (const std::string& s : sections) alternatives += (alternatives.empty() ? "" : "|") + s;
  // A literal that looks like a table key: one of the table's sections, a dot, a name.
  const std::regex keyLike("\"((?:" + alternatives + ")\\.[a-z0-9_]+)\"");
  std::set<std::string> used;
  for (const char* layer : {"engine", "game", "scene", "services", "app"}) {
    for (const auto& e : fs::recursive_directory_iterator(root / layer)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string src = ReadFile(e.path());
      for (auto it = std::sregex_iterator(src.begin(), src.end(), keyLike); it != std::sregex_iterator();
           ++it)
        used.insert((*it)[1].str());
    }
  }
  // The shop's data names its mission and tutorial texts by key too.
  const auto shop = nlohmann::json::parse(ReadFile(root / "assets" / "shop.json"), nullptr, false);
  ASSERT_TRUE(shop.is_object());
  for (const auto& m : shop["missions"]) used.insert(m["TargetStringList"].get<std::string>());
  for (const char* k : {"First_String", "Second_String", "Waiting_Text"})
    used.insert(shop["tutorial"][k].get<std::string>());

  EXPECT_GT(used.size(), 40u) << "the scan found the code's keys";
  for (const std::string& key : used)
    EXPECT_TRUE(Strings::Has(key)) << "no table entry for \"" << key << "\"";
}
