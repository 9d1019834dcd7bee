// Which language a run starts in: --lang, then the player's stored choice, then the desktop's
// locale in a window; runs without a window speak the game's own Chinese.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Strings.h"
#include "game/core/PrefKeys.h"
#include "tests/app/ShopSession.h"

namespace {

/// Sets the three locale variables for the test's life and puts the old ones back.
class LocaleEnv {
 public:
  // Each variable's old value is saved before any is changed. A null argument leaves that variable
  // unset for the test's life.
  LocaleEnv(const char* lcAll, const char* lcMessages, const char* lang) {
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kNames[i]);
      // The text is copied because a later setenv or unsetenv may invalidate the pointer getenv
      // returned. A variable that was unset is kept as nullopt, apart from one set to an empty
      // string.
      m_old[i] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    Set(0, lcAll);
    Set(1, lcMessages);
    Set(2, lang);
  }
  // Runs on an early return from a failed ASSERT too, so a changed locale does not leak into later
  // tests in the process.
  ~LocaleEnv() {
    for (int i = 0; i < 3; ++i) Set(i, m_old[i] ? m_old[i]->c_str() : nullptr);
  }

 private:
  // The order is shared by the constructor's arguments, Set's index and m_old.
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  static void Set(int i, const char* v) {
    if (v)
      setenv(kNames[i], v, 1);
    else
      unsetenv(kNames[i]);
  }
  std::optional<std::string> m_old[3];
};

}  // namespace

TEST(LanguageChoice, OptionThenStoredChoiceThenLocaleInAWindowOnly) {
  struct Case {
    const char* what;
    std::optional<std::string> option;
    std::optional<std::string> stored;
    Options::Mode mode;
    const char* lang;  // LANG; LC_ALL and LC_MESSAGES unset
    Language want;
  };
  // Rows set the sources against each other so that only one can explain the result: with option
  // "en", stored "zh" and LANG zh_CN, English can come only from the option.
  const Case cases[] = {
      {"English desktop, nothing chosen", {}, {}, Options::Mode::Window, "en_US.UTF-8", Language::en},
      {"Chinese desktop", {}, {}, Options::Mode::Window, "zh_CN.UTF-8", Language::zh},
      {"--lang zh beats an English desktop", "zh", {}, Options::Mode::Window, "en_US.UTF-8", Language::zh},
      {"--lang beats the stored choice", "en", "zh", Options::Mode::Window, "zh_CN.UTF-8", Language::en},
      {"the stored choice beats the desktop", {}, "en", Options::Mode::Window, "zh_CN.UTF-8", Language::en},
      {"a stored value we never write is ignored",
       {},
       "klingon",
       Options::Mode::Window,
       "en_US.UTF-8",
       Language::en},
      {"headless keeps Chinese on an English desktop",
       {},
       {},
       Options::Mode::Headless,
       "en_US.UTF-8",
       Language::zh},
      {"a scenario keeps Chinese", {}, {}, Options::Mode::Scenario, "C.UTF-8", Language::zh},
      {"headless still honours --lang", "en", {}, Options::Mode::Headless, "zh_CN.UTF-8", Language::en},
  };
  // A fresh directory and scene for each case keep one row's stored choice out of the next.
  for (const Case& c : cases) {
    robustness::TempSaveDir dir;
    Scene scene(1);
    scene.MakeCurrent();
    scene.System<StoreSystem>().Open(dir.path());
    if (c.stored) PlayerPrefs::SetString(PrefKeys::Tuftwick_Language, *c.stored);
    // LC_ALL and LC_MESSAGES outrank LANG by POSIX rules, so both are cleared to let the row's
    // LANG decide whatever the machine has set.
    LocaleEnv env(nullptr, nullptr, c.lang);
    Options o;
    o.mode = c.mode;
    o.lang = c.option;
    EXPECT_EQ(ChooseLanguage(o), c.want) << c.what;
  }
}

// Matching is exact, so "EN" is refused, and an empty value fails just as a missing one does.
TEST(LanguageChoice, LangOptionTakesZhOrEnAndNothingElse) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--lang", "zh"}, true}, {{"--lang", "en"}, true},  {{"--lang", "fr"}, false},
      {{"--lang", ""}, false},  {{"--lang", "EN"}, false}, {{"--lang"}, false},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_EQ(ParseOptions(c.args, o, error), c.ok) << (c.args.size() > 1 ? c.args[1] : "(none)");
    if (c.ok) {
      // Reading args[1] is fine here because each accepted row has two arguments.
      EXPECT_EQ(o.lang, c.args[1]);
    } else {
      EXPECT_NE(error.find("--lang"), std::string::npos) << error;
    }
  }
}

// LANG stays English through both runs, so Chinese in the second can come only from the save
// directory they share. The first app's scope ends before the second starts, as a restart would.
TEST(LanguageChoice, AnEnglishDesktopGetsAnEnglishShopAndTheChoiceSurvivesARestart) {
  LocaleEnv env(nullptr, nullptr, "en_GB.UTF-8");
  robustness::TempSaveDir dir;
  Options o;
  o.mode = Options::Mode::Window;  // the window's choice, without opening one
  o.saveDir = dir.path();
  {
    GameApp app(o);
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    EXPECT_EQ(Strings::Current(), Language::en);
    app.Begin();
    // The player picks Chinese in the settings.
    PlayerPrefs::SetString(PrefKeys::Tuftwick_Language, "zh");
    app.Tick();
    app.Quit();
  }
  {
    GameApp app(o);
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    EXPECT_EQ(Strings::Current(), Language::zh) << "the settings choice outlasts the desktop's";
    app.Quit();
  }
  // The current language outlives the apps, so it is set back to Chinese for tests that follow in
  // the same process.
  Strings::SetLanguage(Language::zh);
}
