// The built shop in both languages: every label it shows comes from the table, an English shop
// shows no Chinese, and the settings' language buttons switch what is on screen at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/expansion/UiManager.h"
#include "tests/scene/ShopRun.h"

namespace {

bool HasCjk(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0xE4 && c <= 0xE9) return true;
  return false;
}

std::vector<Text*> Labels(const Scene& scene) {
  std::vector<Text*> out;
  for (const auto& o : scene.objects())
    if (Text* t = o->GetComponent<Text>()) out.push_back(t);
  return out;
}

Text* Child(GameObject* o, const std::string& name) {
  if (!o) return nullptr;
  for (Transform* c : o->transform().Children())
    if (c->gameObject().name() == name) return c->gameObject().GetComponent<Text>();
  return nullptr;
}

struct LanguageReset {
  ~LanguageReset() { Strings::SetLanguage(Language::zh); }
};

}  // namespace

TEST(ShopLanguage, EnglishShopShowsNoChineseAndChineseComesBack) {
  LanguageReset reset;
  Strings::SetLanguage(Language::zh);
  ShopRun run;
  run.scene.RunFor(8);  // past the loading screen, into the tutorial's first speech
  std::vector<std::pair<Text*, std::string>> chinese;
  for (Text* t : Labels(run.scene)) {
    // A keyed label never shows a raw key: the key is in the table.
    if (!t->key().empty()) {
      EXPECT_TRUE(Strings::Has(t->key())) << t->gameObject().name() << ": " << t->key();
    }
    if (HasCjk(t->text())) chinese.emplace_back(t, t->text());
  }
  ASSERT_GT(chinese.size(), 20u) << "the Chinese shop shows its panels' Chinese captions";

  Strings::SetLanguage(Language::en);
  run.scene.RunFor(3);
  for (Text* t : Labels(run.scene)) {
    if (t->key() == "settings.lang_zh") continue;  // the Chinese button names itself
    EXPECT_FALSE(HasCjk(t->text())) << t->gameObject().name() << " still shows \"" << t->text() << "\"";
  }

  Strings::SetLanguage(Language::zh);
  for (auto [t, text] : chinese)
    if (!t->key().empty()) {
      EXPECT_EQ(t->text(), text) << t->gameObject().name();
    }
}

TEST(ShopLanguage, SettingsButtonsSwitchAtOnceAndAreKeptForTheNextRun) {
  LanguageReset reset;
  Strings::SetLanguage(Language::zh);
  ShopRun run;
  UiManager* ui = run.shop->panels;
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->LanguageEn, nullptr);
  Text* title = Child(ui->Setting_Popup, "Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "设置");

  Button* en = ui->LanguageEn->GetComponent<Button>();
  ASSERT_NE(en, nullptr);
  en->onClick().Invoke();
  EXPECT_EQ(Strings::Current(), Language::en);
  EXPECT_EQ(title->text(), "Settings");
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::Tuftwick_Language), "en");
  // The lit button is the language shown.
  const Color lit = ui->LanguageEn->GetComponent<Image>()->color();
  EXPECT_NE(lit, ui->LanguageZh->GetComponent<Image>()->color());

  ui->LanguageZh->GetComponent<Button>()->onClick().Invoke();
  EXPECT_EQ(title->text(), "设置");
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::Tuftwick_Language), "zh");
  EXPECT_EQ(ui->LanguageZh->GetComponent<Image>()->color(), lit);
}
