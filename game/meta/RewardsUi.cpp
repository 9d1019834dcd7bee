/*
 * Builds the reward screens and connects them to one advert router. Build creates the router
 * first, because the hooks it installs capture it, then the gift, the coin button, the offer
 * popups, the welcome-back panel and the rate prompt, and collects their pointers in Objects. That
 * record is what AddPickup and AddSpawnPoint work on afterwards: they append to the gift's lists
 * and attach pickups to the popups already built. Button actions hold plain references to their
 * components, so these must live as long as the buttons.
 */
#include "game/meta/RewardsUi.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/model/Model.h"
#include "engine/model/ParticleBurst.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/expansion/Free_Assisten_Hire.h"
#include "game/expansion/UiManager.h"
#include "game/meta/Free_Gift.h"
#include "game/meta/Free_VideoAD.h"
#include "game/meta/Loading.h"
#include "game/meta/MaxADManager.h"
#include "game/meta/OfferPanels.h"
#include "game/meta/Rate_Us.h"
#include "game/meta/Target_UI.h"
#include "game/meta/WelCome_Back.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {

using ui_build::Element;
using ui_build::FullScreen;
using ui_build::Picture;
using ui_build::Press;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kLeft{0.0f, 0.5f};
const Color kPaper = Color::Hex(0xfff4d6);
const Color kInk = Color::Hex(0x5a3a1a);
const Color kGold = Color::Hex(0xf2b630);

/// A label showing the string-table text of `key`.
Text& LabelAt(Transform& parent, const std::string& name, Vector2 pos, Vector2 size, std::string key,
              int fontSize, Color c = Color::White()) {
  GameObject& o = Element(parent, name, kCentre, pos, size);
  auto& t = o.AddComponent<Text>();
  t.SetKey(std::move(key));
  t.SetFontSize(fontSize);
  t.SetColor(c);
  return t;
}

// With an empty caption key no label is made, which suits buttons that add their own icon and
// amount. A caption takes the button's full size and so sits in its middle.
GameObject& ButtonAt(Transform& parent, const std::string& name, Vector2 pos, Vector2 size,
                     const char* sprite, Color c, const std::string& captionKey, int fontSize) {
  GameObject& o = Element(parent, name, kCentre, pos, size);
  Picture(o, sprite, c);
  if (!captionKey.empty()) LabelAt(o.transform(), "Caption", {0, 0}, size, captionKey, fontSize);
  return o;
}

/// The first component of type T in the scene (build time only: single instances publish
/// themselves when the build batch closes).
template <class T>
T* FindInScene(const Scene& scene) {
  // Takes the first match in the scene's object order and gives null when there is none, so
  // callers have to test the result.
  for (const auto& o : scene.objects())
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

void BuildWelcome(RewardsUi::Objects& out, Scene& scene, Transform& canvas, GameManager& gm,
                  Target_UI* missions) {
  GameObject& holder = FullScreen(canvas, "WelCome_Object", false);
  out.welcomeObject = &holder;
  WelCome_Back& w = holder.AddComponent<WelCome_Back>();
  out.welcome = &w;
  w.JoyCanvas = gm.Joy_object;
  // The mission panel's settings button is preferred; the UI manager's is looked up only when that
  // gave none. If both lack one, the field stays null.
  if (missions) w.SettingButton = missions->SettingButton;
  if (!w.SettingButton)
    if (UiManager* panels = FindInScene<UiManager>(scene)) w.SettingButton = panels->SettingButton;

  // Hidden and transparent, apart from the holder that carries the component. The dim inside stays
  // large enough at the card's smallest scale: 4000 x 6000 times 0.7 is 2800 x 4200, still far
  // over a 1080 x 1920 canvas.
  GameObject& panel = Element(holder.transform(), "Main_Ui", kCentre, {0, 0}, {860, 980}, false);
  panel.AddComponent<CanvasGroup>().SetAlpha(0);
  // The holder stays up after the hand-over whether or not there is a reward, so the dim that
  // covers the game belongs to the card: far larger than the screen (the card shrinks to 0.7),
  // drawn first, fading with it.
  Picture(Element(panel.transform(), "Dim", kCentre, {0, 0}, {4000, 6000}), "", Color(0, 0, 0, 0.6f));
  // The paper is a separate child because a picture on the panel itself would be drawn below its
  // children, and so under the dim. Stretched, it follows the panel's size.
  GameObject& card = panel.scene().CreateObject("Card", &panel.transform());
  card.AddComponent<UiRect>().SetStretch();
  Picture(card, "popup", kPaper);
  w.Main_Ui = &panel;
  Transform& p = panel.transform();
  LabelAt(p, "Title", {0, 380}, {760, 100}, "welcome.title", 66, Color::Hex(0xe0752d));
  LabelAt(p, "Away_Text", {0, 270}, {760, 80}, "welcome.away", 38, kInk);
  GameObject& bag = Element(p, "Cash_Bag", kCentre, {0, 110}, {220, 220});
  Picture(bag, "coin_bag");
  GameObject& particle = Element(p, "Cash_Particle", kCentre, {0, 110}, {10, 10});
  w.Cash_Particle = &particle.AddComponent<ParticleBurst>();
  w.Cash_Prize = &LabelAt(p, "Cash_Prize", {0, -40}, {400, 100}, "", 72, kGold);
  // Literal text in place of a key, so the label reads as an amount before the real prize is
  // written. The advert button's amount is treated the same way.
  w.Cash_Prize->SetText("$0");

  GameObject& ad =
      ButtonAt(p, "Ad_Button", {0, -200}, {480, 140}, "button_orange", Color::Hex(0xf29a30), "", 0);
  GameObject& adIcon = Element(ad.transform(), "Ad_Icon", kLeft, {70, 0}, {80, 80});
  Picture(adIcon, "ad_icon");
  w.Video_Cash_Prize = &LabelAt(ad.transform(), "Video_Cash_Prize", {30, 0}, {300, 120}, "", 52);
  w.Video_Cash_Prize->SetText("$0");
  // Capturing the reference by reference binds to the component itself, not to the local name, so
  // the action stays valid after this function has returned.
  Press(ad, [&w] { w.Watch_Ad(); });
  w.Ad_Button = &ad;
  GameObject& collect = ButtonAt(p, "No_Thanks", {0, -370}, {320, 100}, "button_green", Color::Hex(0x6ccf5a),
                                 "common.collect", 44);
  Press(collect, [&w] { w.No_Thanks_Click(); });

  // The same spot as the bag and the hidden coins below, so the flight appears to start out of the
  // bag.
  GameObject& from = Element(p, "Start_point", kCentre, {0, 110}, {10, 10});
  // The coins fly to the HUD's coin icon, top right.
  GameObject& to = Element(p, "End_point", kCentre, {205, 870}, {10, 10});
  w.Start_point = &from.transform();
  w.End_point = &to.transform();
  // All four lie on top of each other on the bag and start hidden.
  for (int i = 0; i < 4; ++i) {
    GameObject& coin = Element(p, "Cash_Imge" + std::to_string(i + 1), kCentre, {0, 110}, {70, 70}, false);
    Picture(coin, "coin");
    w.Cash_Imge.push_back(&coin);
  }
}

// Builds one countdown pill and returns its parts through the reference parameters, so both slots
// share a layout while the gift keeps separate fields for each.
void BuildTimerSlot(Transform& canvas, int slot, GameObject*& fill, Text*& text, Image*& icon) {
  // Slots count from 1: slot 1 sits at -420 and slot 2 at -550. The pills are 100 high, which
  // leaves 30 units between them.
  const float y = -420.0f - 130.0f * static_cast<float>(slot - 1);
  GameObject& f = Element(canvas, "Fill" + std::to_string(slot), kTopLeft, {130, y}, {210, 100}, false);
  Picture(f, "timer_pill", Color(0.12f, 0.08f, 0.05f, 0.5f));
  fill = &f;
  GameObject& i = Element(f.transform(), "Time" + std::to_string(slot) + "Img", kLeft, {50, 0}, {80, 80});
  icon = &Picture(i, "gift_infinity");
  text = &LabelAt(f.transform(), "Timer_Text" + std::to_string(slot), {40, 0}, {120, 80}, "", 36);
  text->SetText("00:00");
}

void BuildGift(RewardsUi::Objects& out, Transform& canvas, GameManager& gm) {
  // Added to the game manager's object and not to a UI object, so hiding a panel on the canvas
  // does not disable it.
  Free_Gift& g = gm.gameObject().AddComponent<Free_Gift>();
  out.gift = &g;
  g.Canvs_Joystick = gm.Joy_object;
  // Icons by power-up number; 0 is unused.
  const std::vector<std::string> sprites = {"", "gift_infinity", "gift_speed", "gift_double", "gift_piggy"};
  // Both slots get the whole list, so either can show the icon of any power-up. The position in
  // the list is the power-up number, so the order must not change and the unused first entry must
  // stay.
  g.Time1Sprite = sprites;
  g.Time2Sprite = sprites;
  BuildTimerSlot(canvas, 1, g.Fill1, g.Timer_Text1, g.Time1Img);
  BuildTimerSlot(canvas, 2, g.Fill2, g.Timer_Text2, g.Time2Img);
}

void BuildFreeCoins(RewardsUi::Objects& out, Transform& canvas) {
  GameObject& button = Element(canvas, "Free_VideoAD", kLeft, {Free_VideoAD::kAwayX, 260}, {200, 220});
  // With the pivot on the left edge, x is the distance from the screen's left edge to the button's
  // left edge. The start at kAwayX is meant in that measure; a centred pivot would shift the
  // button by half its width, 100 units.
  button.GetComponent<UiRect>()->SetPivot({0, 0.5f});
  Free_VideoAD& f = button.AddComponent<Free_VideoAD>();
  out.freeCoins = &f;
  f.Zone1Ad = {50, 60, 80};
  f.Zone2Ad = {100, 120, 150};
  f.Zone3Ad = {200, 250, 300};
  Transform& b = button.transform();
  GameObject& bg = Element(b, "Bg_image", kCentre, {0, 0}, {200, 220});
  Picture(bg, "free_offer_card", Color::Hex(0x3fa7e0));
  f.Bg_image = &bg;
  GameObject& bagObject = Element(b, "CoinBag", kCentre, {0, 30}, {120, 120});
  Picture(bagObject, "coin_bag");
  f.CoinBag = &bagObject;
  f.Price_text = &LabelAt(b, "Price_text", {0, -50}, {190, 50}, "", 36, kGold);
  f.Price_text->SetText("$0");
  GameObject& bar = Element(b, "slider", kCentre, {0, -95}, {170, 18});
  Picture(bar, "bar_back", Color::Hex(0x3b2f2f));
  GameObject& barFill = bar.scene().CreateObject("slider_Fill", &bar.transform());
  auto& fillRect = barFill.AddComponent<UiRect>();
  fillRect.SetSizeDelta({0, 0});  // the slider drives the anchors; any size delta would spill past the track
  Picture(barFill, "bar_fill", Color::Hex(0x6ccf5a));
  f.slider = &bar.AddComponent<Slider>();
  f.slider->SetFillRect(&fillRect);
  // The range is the countdown constant itself, so the bar is full at exactly kCountdown and empty
  // at 0.
  f.slider->SetMaxValue(Free_VideoAD::kCountdown);
  f.slider->SetValue(0);
  Press(button, [&f] { f.Watch_Ad_click(); });
}

// The four popups differ only in texts, icon and the Panel type, which brings in the advert
// behaviour. That component goes on the popup and not on the backdrop, so the adverts follow the
// popup's showing and hiding.
template <class Panel>
RewardsUi::OfferPopup BuildOffer(Transform& canvas, const char* name, const char* titleKey,
                                 const char* textKey, const char* icon) {
  RewardsUi::OfferPopup o;
  // A sibling of the popup, not its parent: made first so that it is drawn behind, and shown or
  // hidden on its own. AddPickup passes both to the item for that reason.
  GameObject& backdrop = FullScreen(canvas, std::string(name) + "_Bg", false);
  Picture(backdrop, "", Color(0, 0, 0, 0.6f));
  o.backdrop = &backdrop;
  GameObject& popup = Element(canvas, name, kCentre, {0, 0}, {820, 820}, false);
  Picture(popup, "popup", kPaper);
  popup.AddComponent<CanvasGroup>().SetAlpha(0);
  popup.AddComponent<Panel>();
  o.popup = &popup;
  Transform& p = popup.transform();
  LabelAt(p, "Title", {0, 300}, {700, 100}, titleKey, 60, Color::Hex(0xe0752d));
  GameObject& picture = Element(p, "Icon", kCentre, {0, 100}, {220, 220});
  Picture(picture, icon);
  LabelAt(p, "Text", {0, -60}, {720, 90}, textKey, 40, kInk);
  GameObject& button = Element(p, "Button", kCentre, {0, -220}, {440, 130});
  o.button = &button;
  // This face and the advert face below fill the same rectangle, and the button has no picture of
  // its own. The free one starts visible and the other hidden; exactly one should be shown at a
  // time.
  GameObject& freeFace = Element(button.transform(), "Free", kCentre, {0, 0}, {440, 130});
  Picture(freeFace, "button_green", Color::Hex(0x6ccf5a));
  LabelAt(freeFace.transform(), "Caption", {0, 0}, {440, 130}, "offer.claim_free", 48);
  GameObject& adFace = Element(button.transform(), "Advert", kCentre, {0, 0}, {440, 130}, false);
  Picture(adFace, "button_orange", Color::Hex(0xf29a30));
  GameObject& adIcon = Element(adFace.transform(), "Ad_Icon", kLeft, {60, 0}, {70, 70});
  Picture(adIcon, "ad_icon");
  LabelAt(adFace.transform(), "Caption", {30, 0}, {320, 130}, "offer.watch_video", 44);
  GameObject& close = ButtonAt(p, "Close", {360, 360}, {90, 90}, "button_close", Color::Hex(0xd9534f), "", 0);
  o.close = &close;
  // The pickups that use this popup add their listeners (AddPickup).
  Press(button, [] {});
  // The empty action is there for the Button it leaves on the object: AddPickup fetches that
  // component to add its listeners and skips them silently when it finds none.
  Press(close, [] {});
  return o;
}

// Each popup is stored under the number of its kind, the same cast AddPickup uses to find it
// again. A kind without an entry here would give its pickups null UI pointers.
void BuildOffers(RewardsUi::Objects& out, Transform& canvas) {
  out.offers[static_cast<int>(Objectname::Infinity)] = BuildOffer<Infinity_PopupPanel>(
      canvas, "Infinity_Popup", "offer.infinity_title", "offer.infinity_text", "gift_infinity");
  out.offers[static_cast<int>(Objectname::Speed)] = BuildOffer<Player_SpeedPanel>(
      canvas, "Player_Speed_Popup", "offer.speed_title", "offer.speed_text", "gift_speed");
  out.offers[static_cast<int>(Objectname::DoubleMoney)] = BuildOffer<DoubleMoneyPanel>(
      canvas, "DoubleMoney_Popup", "offer.double_title", "offer.double_text", "gift_double");
  out.offers[static_cast<int>(Objectname::Pigibank)] = BuildOffer<PigBankPanel>(
      canvas, "PigBank_Popup", "offer.piggy_title", "offer.piggy_text", "gift_piggy");
}

void BuildRateUs(RewardsUi::Objects& out, Transform& canvas, GameManager& gm) {
  GameObject& panel = FullScreen(canvas, "Rate_us", false);
  Picture(panel, "", Color(0, 0, 0, 0.6f));
  Rate_Us& r = panel.AddComponent<Rate_Us>();
  out.rateUs = &r;
  // The manager gets the whole full-screen panel, so showing that object brings up the dim and the
  // box together. Rate_Us sits on the same object and closes it by deactivating it.
  gm.Rate_us = &panel;
  GameObject& box = Element(panel.transform(), "Rate_Box", kCentre, {0, 0}, {860, 640});
  Picture(box, "popup", kPaper);
  Transform& b = box.transform();
  LabelAt(b, "Title", {0, 220}, {760, 100}, "rate.title", 54, Color::Hex(0xe0752d));
  for (int i = 0; i < 5; ++i) {
    // Gives x = -300, -150, 0, 150 and 300. The stars are 120 wide, so they stand 30 units apart
    // and the row spans -360 to 360 inside the 860-wide box.
    const Vector2 at{-300.0f + 150.0f * static_cast<float>(i), 40};
    GameObject& slot = Element(b, "Star" + std::to_string(i + 1), kCentre, at, {120, 120});
    Picture(slot, "star_empty", Color::Hex(0xbdbdbd));
    // The index is captured by value because the loop variable changes and then ends. The last
    // star passes 4, the only index above kReviewAbove, and so the only one that asks for a
    // review.
    Press(slot, [&r, i] { r.StarClick(i); });
    // The lit star covers the empty one and starts hidden. StarClick uses list positions, so the
    // order must be left to right: a press on the third star passes 2 and lights entries 0, 1 and
    // 2.
    GameObject& lit = Element(slot.transform(), "Star_Image", kCentre, {0, 0}, {120, 120}, false);
    Picture(lit, "star", kGold);
    r.Star_Image.push_back(&lit);
  }
  GameObject& later =
      ButtonAt(b, "Reminde", {0, -200}, {360, 100}, "button_grey", Color::Hex(0x9a9a9a), "rate.later", 42);
  Press(later, [&r] { r.Reminde_Click(); });
}

}  // namespace

namespace RewardsUi {

Objects Build(Scene& scene, Transform& canvas, GameManager& gm, Target_UI* missions, Loading* loading) {
  Objects o;
  // One router pays every offer; a second set would show two coin buttons and split the flags.
  if (FindInScene<MaxADManager>(scene)) Log::Warning("rewards: built a second time in this scene");
  o.router = &scene.CreateObject("MaxADManager").AddComponent<MaxADManager>();
  // The hooks below capture this pointer by value. Capturing the local record by reference instead
  // would leave them pointing at a variable that is gone once Build returns.
  MaxADManager* router = o.router;
  gm.Hooks.ShowInterstitialAd = [router] { router->ShowInterstitialAd(); };
  // The free-assistant offer raises "Free_Hire" and leaves the video to the router.
  if (Free_Assisten_Hire* offer = gm.Free_Hire ? gm.Free_Hire->GetComponent<Free_Assisten_Hire>() : nullptr)
    offer->ShowRewardedVideo = [router] { router->ShowRewardedVideo(); };
  if (missions) {
    // The amount is written before the video is requested, since GetReward takes no argument and
    // reads Free_coin when it pays. The mission panel passes the coins and does not need to know
    // the router.
    missions->ShowRewardedVideo = [router](int Free_coin) {
      router->Free_coin = Free_coin;
      router->ShowRewardedVideo();
    };
  }

  // Built before any pickup or spawn point is added, because those calls append to this component
  // through the returned record.
  BuildGift(o, canvas, gm);
  router->Gift = o.gift;
  BuildFreeCoins(o, canvas);
  BuildOffers(o, canvas);
  BuildWelcome(o, scene, canvas, gm, missions);
  router->Welcome = o.welcome;
  if (loading) loading->WelCome_Object = o.welcomeObject;
  FireBaseAnalyticsManager* analytics = FireBaseAnalyticsManager::Instance();
  // While the build batch is still open the analytics manager may not have published its instance,
  // so the scene is searched directly. With neither found, the link is simply left out.
  if (!analytics) analytics = FindInScene<FireBaseAnalyticsManager>(scene);
  if (analytics) analytics->GetTime = o.welcome;
  BuildRateUs(o, canvas, gm);
  return o;
}

// Needs the record returned by Build: the gift and the popups are taken from it as they are at the
// time of the call. The pickup's number is the value of its kind and picks colour and popup alike.
ItemData& AddPickup(Objects& objects, Scene& scene, Objectname kind, float seconds) {
  const int k = static_cast<int>(kind);
  GameObject& pickup = scene.CreateObject("Offer_Item" + std::to_string(k));
  pickup.SetActive(false);  // the gift puts it out
  pickup.SetTag(ItemData::kTag);
  auto& trigger = pickup.AddComponent<BoxCollider>();
  trigger.SetIsTrigger(true);
  trigger.SetSize({24, 20, 24});
  // Raised by half its height, so the 20-high box reaches from 0 to 20 and stands on the pickup's
  // origin.
  trigger.SetCenter({0, 10, 0});
  // Indexed by the kind's number; a number outside 0 to 4 falls back to the first entry, white,
  // instead of reading past the array.
  static const Color kColours[] = {Color::White(), Color::Hex(0x7e57c2), Color::Hex(0x29b6f6),
                                   Color::Hex(0x66bb6a), Color::Hex(0xec407a)};
  // The 12-unit body spans heights 2 to 14. The 13-wide band around it covers 8.5 to 11.5 and
  // sticks out half a unit on each side, so that its faces do not coincide with the body's.
  pickup
      .AddComponent<Model>(MeshKind::RoundedBox, kColours[k >= 0 && k < 5 ? k : 0], Vector3{12, 12, 12},
                           Vector3{0, 8, 0})
      .Add(MeshKind::Box, Color::Hex(0xffd54a), {13, 3, 13}, {0, 10, 0});
  ItemData& item = pickup.AddComponent<ItemData>();
  item.CurrentObject = kind;
  item.ID = k;
  item.Time_value = seconds;
  item.Gift = objects.gift;
  item.colliders = &trigger;
  // A number outside 1 to 4 has no popup: such a pickup is still created and handed to the gift,
  // but its UI pointers are not set and no listeners are added.
  if (k >= 1 && k <= 4) {
    const OfferPopup& ui = objects.offers[static_cast<size_t>(k)];
    item.popup = ui.popup;
    item.Button = ui.button;
    item.Object = ui.backdrop;
    // The listeners keep this plain pointer, so the pickup has to exist for as long as the popup's
    // buttons can be pressed.
    ItemData* it = &item;
    // A popup may serve several pickups of its kind: only the one that opened it answers.
    if (auto* b = ui.button ? ui.button->GetComponent<Button>() : nullptr)
      b->onClick().AddListener([it] {
        if (it->Is_OpenUi) it->Watch_Ad(1);
      });
    if (auto* b = ui.close ? ui.close->GetComponent<Button>() : nullptr)
      b->onClick().AddListener([it] {
        if (it->Is_OpenUi) it->close_ui();
      });
  }
  if (objects.gift) objects.gift->Spwne_Item.push_back(&pickup);
  return item;
}

Transform& AddSpawnPoint(Objects& objects, Scene& scene, Vector3 position, Transform* parent) {
  // Numbers the name after the points already held: with two in the list the new one is
  // Gift_Spawn3. Without a gift the name is Gift_Spawn1 each time and the point is created but
  // registered nowhere.
  const size_t n = objects.gift ? objects.gift->Spwne_Pos.size() + 1 : 1;
  GameObject& spot = scene.CreateObject("Gift_Spawn" + std::to_string(n), parent);
  spot.transform().SetPosition(position);
  if (objects.gift) objects.gift->Spwne_Pos.push_back(&spot.transform());
  return spot.transform();
}

}  // namespace RewardsUi
