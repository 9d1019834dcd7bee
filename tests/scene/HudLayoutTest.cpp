// The HUD of the real shop as the player sees it: elements that are on screen at the same moment
// never cover each other, and they stay inside the 1080 x 1920 reference canvas. Rects are the
// drawn ones (scales applied), taken from the canvas walk the renderer uses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Reachability.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/meta/DemoGame.h"
#include "scene/Shop.h"
#include "scene/ShopBuilder.h"
#include "services/SDKManager.h"
#include "tests/engine/store/TempDir.h"

namespace {

struct HudRun {
  HudRun() : scene(5) {
    SDKManager::SetConnectivityProbe({});
    Reachability::SetMode(NetworkMode::Online);
    scene.MakeCurrent();
    scene.System<StoreSystem>().Open(dir.path());
    layout = ShopLayout::Load();
    shop = &ShopBuilder::Build(scene, layout);
    scene.Tick();
  }
  ~HudRun() {
    scene.Quit();
    Reachability::SetMode(NetworkMode::Online);
  }
  void Wait(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) scene.Tick();
  }
  /// Drawn rects of every visible element of the screen canvas, by object name.
  std::map<std::string, Rect2D> Drawn() const {
    std::map<std::string, Rect2D> out;
    shop->hud->Walk([&](const UiNode& n) {
      if (n.rect) out[n.object->name()] = n.drawn;
    });
    return out;
  }
  TempDir dir;
  Scene scene;
  ShopLayout layout;
  Shop* shop = nullptr;
};

bool Overlap(const Rect2D& a, const Rect2D& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const Rect2D& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
         std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
}

struct Pair {
  const char* a;
  const char* b;
};

/// Every pair must be on screen and apart; every named element must lie inside the canvas.
void ExpectApartAndInside(const std::map<std::string, Rect2D>& drawn, const std::vector<Pair>& pairs,
                          const std::string& moment) {
  const Rect2D screen{0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  for (const Pair& p : pairs) {
    auto a = drawn.find(p.a), b = drawn.find(p.b);
    ASSERT_NE(a, drawn.end()) << moment << ": " << p.a << " is not on screen";
    ASSERT_NE(b, drawn.end()) << moment << ": " << p.b << " is not on screen";
    EXPECT_FALSE(Overlap(a->second, b->second)) << moment << ": " << p.a << " " << Describe(a->second)
                                                << " covers " << p.b << " " << Describe(b->second);
    for (const auto* e : {&*a, &*b}) {
      const Rect2D& r = e->second;
      EXPECT_TRUE(screen.Contains(r.Min()) && screen.Contains(r.Max()))
          << moment << ": " << e->first << " " << Describe(r) << " leaves the screen";
    }
  }
}

}  // namespace

TEST(HudLayout, ElementsUpTogetherKeepClearOfEachOther) {
  HudRun run;
  // A first run: the loading screen, then the two talking heads. The owner's text types out in
  // full, so its skip button stays while the pet carer talks: both are up with both heads.
  run.Wait(4.5f);
  DemoGame* demo = run.shop->manager->Demo;
  ASSERT_NE(demo, nullptr);
  for (int i = 0; i < 60 * 30 && !demo->PetCare_Text->activeInHierarchy(); ++i) run.scene.Tick();
  run.Wait(1.2f);  // the bubble has popped in
  ASSERT_TRUE(demo->Skip_Button1->activeInHierarchy());
  ASSERT_TRUE(demo->Skip_Button2->activeInHierarchy());
  ExpectApartAndInside(run.Drawn(),
                       {{"Coin_Icon", "Coin_Text"},
                        {"SettingButton", "Coin_Badge"},
                        {"Owener_Object", "Owner_Text"},
                        {"PetCare_Object", "PetCare_Text"},
                        {"Owner_Text", "PetCare_Text"},
                        {"Owener_Object", "PetCare_Object"},
                        {"Skip_Button1", "Skip_Button2"},
                        {"Skip_Button1", "Owner_Text"},
                        {"Skip_Button1", "PetCare_Object"},
                        {"Skip_Button2", "PetCare_Text"},
                        {"Skip_Button2", "Owener_Object"},
                        {"Skip_Button1", "Coin_Badge"},
                        {"Skip_Button2", "Joystick"},
                        {"PetCare_Text", "Joystick"}},
                       "tutorial introductions");

  // Later in the game: the mission bar, the power-up timers and the free-coin button join the
  // counters; the free-hire offer has its badge and its close button on one card.
  for (const char* name : {"Main_Popup", "Fill1", "Fill2", "Free_Hire_Popup"})
    run.scene.Find(name)->SetActive(true);
  run.scene.Find("Free_Assisten_Hire")->SetActive(true);
  run.Wait(0.1f);
  ExpectApartAndInside(run.Drawn(),
                       {{"Main_Popup", "Coin_Badge"},
                        {"Main_Popup", "SettingButton"},
                        {"Fill1", "Main_Popup"},
                        {"Fill1", "Fill2"},
                        {"Fill1", "SettingButton"},
                        {"SpecialOffer", "Free_Hire_Close"}},
                       "later play");
}

TEST(HudLayout, SliderFillsStayInsideTheirTracks) {
  // Every bar of the HUD (mission progress, loading, the free-coin countdown, ...), empty and full:
  // the fill never reaches past its track, and a full fill covers it.
  HudRun run;
  std::vector<Slider*> sliders;
  for (const auto& o : run.scene.objects())
    if (auto* s = o->GetComponent<Slider>(); s && s->fillRect()) sliders.push_back(s);
  ASSERT_GE(sliders.size(), 3u);
  for (Slider* s : sliders) {
    const std::string name = s->gameObject().name();
    const Rect2D track = s->gameObject().GetComponent<UiRect>()->Rect();
    for (float n : {0.0f, 0.5f, 1.0f}) {
      s->SetNormalizedValue(n);
      const Rect2D fill = s->fillRect()->Rect();
      EXPECT_TRUE(fill.x >= track.x - 0.5f && fill.y >= track.y - 0.5f &&
                  fill.x + fill.width <= track.x + track.width + 0.5f &&
                  fill.y + fill.height <= track.y + track.height + 0.5f)
          << name << " at " << n << ": fill " << Describe(fill) << " leaves the track " << Describe(track);
      if (n == 1.0f) {
        EXPECT_NEAR(fill.width * fill.height, track.width * track.height, 1.0f) << name;
      }
    }
  }
}

TEST(HudLayout, PopUpsDrawOverTheHudAndTheLoadingScreenOverAll) {
  HudRun run;
  Transform& canvas = run.shop->hud->gameObject().transform();
  auto index = [&](const char* name) {
    Transform* t = canvas.Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? t->SiblingIndex() : -1;
  };
  const char* hud[] = {"Coin_Badge", "Joystick", "SettingButton", "Main_Popup",
                       "Fill1",      "Fill2",    "Free_VideoAD"};
  const char* popups[] = {"UpgradeAndHire_Panel",
                          "Setting_Panel",
                          "NoInterNet_Panel",
                          "Free_Assisten_Hire",
                          "Bg",
                          "current_Target",
                          "AchiveTarget",
                          "WelCome_Object",
                          "Rate_us",
                          "Infinity_Popup_Bg",
                          "Infinity_Popup"};
  for (const char* h : hud)
    for (const char* p : popups) EXPECT_LT(index(h), index(p)) << p << " must cover " << h;
  const int loading = index("Loadinb_Object");
  for (Transform* child : canvas.Children()) {
    if (child->gameObject().name() == "Loadinb_Object") continue;
    EXPECT_LT(child->SiblingIndex(), loading)
        << child->gameObject().name() << " draws over the loading screen";
  }
}
