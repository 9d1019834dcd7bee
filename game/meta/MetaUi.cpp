/*
 * Builds three sets of UI objects and stores pointers to them in the component that will run them.
 * Small helpers make labels and bars, and each Build function works from back to front, because
 * later objects are drawn over earlier ones. Labels made with an empty key are left for the owning
 * component to fill. Buttons call back into that component through a captured plain pointer, so it
 * has to live as long as its buttons do.
 */
#include "game/meta/MetaUi.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "game/core/ShopSounds.h"
#include "game/meta/CompleteTargetPanel.h"
#include "game/meta/DemoGame.h"
#include "game/meta/DemoTexts.h"
#include "game/meta/Loading.h"
#include "game/meta/NewTargetPanel.h"
#include "game/meta/Target_UI.h"

namespace {

using ui_build::Element;
using ui_build::FullScreen;
using ui_build::Picture;
using ui_build::Press;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};

/// A label showing the string-table text of `key` (none for an empty key).
Text& Label(GameObject& o, std::string key, int size, Color c = Color::White()) {
  auto& t = o.AddComponent<Text>();
  t.SetKey(std::move(key));
  t.SetFontSize(size);
  t.SetColor(c);
  return t;
}

// Position and size are relative to the parent's centre, so a label moves with the bar, popup or
// button it is placed on.
Text& LabelAt(Transform& parent, const char* name, Vector2 pos, Vector2 size, std::string key, int fontSize,
              Color c = Color::White()) {
  return Label(Element(parent, name, kCentre, pos, size), std::move(key), fontSize, c);
}

/// A bar whose fill rect grows with the value.
Slider& Bar(Transform& parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size, Color fill) {
  GameObject& o = Element(parent, name, anchor, pos, size);
  Picture(o, "bar_back", Color::Hex(0x3b2f2f));
  // The fill is a child of the track, so its anchors are fractions of the track's own rectangle
  // and it is drawn on top of it.
  GameObject& f = o.scene().CreateObject(std::string(name) + "_Fill", &o.transform());
  auto& fillRect = f.AddComponent<UiRect>();
  fillRect.SetSizeDelta({0, 0});  // the slider drives the anchors; any size delta would spill past the track
  Picture(f, "bar_fill", fill);
  auto& slider = o.AddComponent<Slider>();
  slider.SetFillRect(&fillRect);
  return slider;
}

}  // namespace

namespace MetaUi {

// The order here matters: HUD bar, dark background, then the two popups. Creating the background
// later would lay it over a popup and darken it.
void BuildTargetUi(Target_UI& panel, Transform& canvas) {
  // HUD bar under the coin counter: a cream pill on a soft shadow, the mission's star on a
  // blue disc biting into its left end, the text over a progress track with the count in it.
  GameObject& bar = Element(canvas, "Main_Popup", kTop, {0, -250}, {720, 130}, false);
  Picture(bar, "mission_bar_panel", Color::Hex(0xfff4d6));
  panel.Main_Popup = &bar;
  // Anchored to the bar's left end: centred at 40 and 140 wide, the disc runs from -30 to 110, so
  // 30 units stick out of the bar. The text column, 540 wide around +50, begins 140 units from
  // that end and clears the disc by 30.
  Picture(Element(bar.transform(), "Icon_Disc", {0, 0.5f}, {40, 0}, {140, 140}), "icon_disc",
          Color::Hex(0x4f9be8));
  panel.Taget_Icon = &Element(bar.transform(), "Taget_Icon", {0, 0.5f}, {40, 4}, {100, 100});
  Picture(*panel.Taget_Icon, "mission_icon");
  panel.ShowTarget_Text =
      &LabelAt(bar.transform(), "ShowTarget_Text", {50, 24}, {540, 60}, "", 38, Color::Hex(0x5a3a1a));
  panel.Show_Slider =
      &Bar(bar.transform(), "Show_Slider", kCentre, {50, -30}, {540, 36}, Color::Hex(0x6ccf5a));
  // Same position and size as the slider, and created after it, so the count is drawn centred on
  // the track. Move the two together.
  panel.ShowFill_Text = &LabelAt(bar.transform(), "ShowFill_Text", {50, -30}, {540, 36}, "", 28);

  // Shared dark background, below both popups.
  GameObject& bg = FullScreen(canvas, "Bg", false);
  Picture(bg, "", Color(0, 0, 0, 0.7f));
  panel.Bg = &bg.AddComponent<CanvasGroup>();
  // Fully transparent at the start, on top of being hidden: showing the object alone does not
  // darken the game until the alpha is raised as well.
  panel.Bg->SetAlpha(0);

  // New-mission popup.
  GameObject& holder = FullScreen(canvas, "current_Target", false);
  // The advert hook sits on the full-screen holder rather than on the card, so it is the holder's
  // showing and hiding that switches the adverts. The card inside is hidden separately and needs
  // its own activation and alpha.
  holder.AddComponent<NewTargetPanel>();
  panel.current_Target = &holder;
  GameObject& popup = Element(holder.transform(), "current_Target_Popup", kCentre, {0, 0}, {860, 760}, false);
  Picture(popup, "popup", Color::Hex(0xfff4d6));
  popup.AddComponent<CanvasGroup>().SetAlpha(0);
  panel.current_Target_Popup = &popup;
  LabelAt(popup.transform(), "Title", {0, 300}, {700, 90}, "mission.new", 64, Color::Hex(0xe0752d));
  panel.Target_MsgText =
      &LabelAt(popup.transform(), "Target_MsgText", {0, 150}, {760, 120}, "", 52, Color::Hex(0x5a3a1a));
  panel.Target_Slider =
      &Bar(popup.transform(), "Target_Slider", kCentre, {0, 30}, {600, 40}, Color::Hex(0x6ccf5a));
  // Shares the slider's rectangle, as on the HUD bar, to put the count on the track.
  panel.Target_FillText = &LabelAt(popup.transform(), "Target_FillText", {0, 30}, {600, 40}, "", 30);
  GameObject& coin = Element(popup.transform(), "Reward_Coin", kCentre, {-90, -110}, {90, 90});
  Picture(coin, "coin");
  panel.Target_Rewared =
      &LabelAt(popup.transform(), "Target_Rewared", {40, -110}, {200, 90}, "", 56, Color::Hex(0xf2b630));
  // A child of the coin, so its place is measured from the coin's centre. The coin's left edge is
  // at -45 and the strip covers -140 to -110, so it starts clear of the coin on the left.
  panel.MoneyShineImge = &Element(coin.transform(), "MoneyShineImge", kCentre, {-125, 0}, {30, 90});
  Picture(*panel.MoneyShineImge, "shine", Color(1, 1, 1, 0.6f));
  GameObject& close = Element(popup.transform(), "CloseTarget", kCentre, {0, -280}, {360, 120});
  Picture(close, "button_green", Color::Hex(0x6ccf5a));
  LabelAt(close.transform(), "Caption", {0, 0}, {360, 120}, "common.continue", 48);
  Press(close, [p = &panel] { p->CloseTarget(); });

  // Completion popup.
  GameObject& done = FullScreen(canvas, "AchiveTarget", false);
  // Again on the holder, so this component too is enabled and disabled with the whole completion
  // screen and not with the card.
  done.AddComponent<CompleteTargetPanel>();
  panel.AchiveTarget = &done;
  GameObject& dpop = Element(done.transform(), "AchivetargetPopup", kCentre, {0, 0}, {860, 900}, false);
  Picture(dpop, "popup", Color::Hex(0xfff4d6));
  dpop.AddComponent<CanvasGroup>().SetAlpha(0);
  panel.AchivetargetPopup = &dpop;
  // Unlike most texts the panel receives, this one already has a key and shows a heading before
  // anything else is written to it.
  panel.Msg_Text =
      &LabelAt(dpop.transform(), "Msg_Text", {0, 330}, {700, 100}, "mission.done", 66, Color::Hex(0xe0752d));
  GameObject& dcoin = Element(dpop.transform(), "Reward_Coin", kCentre, {-110, 120}, {130, 130});
  Picture(dcoin, "coin");
  // Measured from the larger coin: its left edge is at -65 and the strip covers -105 to -75, which
  // leaves 10 units between them.
  panel.AchiveMoney_Sine = &Element(dcoin.transform(), "AchiveMoney_Sine", kCentre, {-90, 0}, {30, 130});
  Picture(*panel.AchiveMoney_Sine, "shine", Color(1, 1, 1, 0.6f));
  panel.Reward_Text =
      &LabelAt(dpop.transform(), "Reward_Text", {60, 120}, {260, 120}, "", 72, Color::Hex(0xf2b630));
  // Carries no picture; it only gives the burst a place, at the height of the reward row (y 120).
  GameObject& particle = Element(dpop.transform(), "AchiveParticle", kCentre, {0, 120}, {10, 10});
  panel.AchiveParticle = &particle.AddComponent<ParticleBurst>();
  // The contents form a row measured from the button's centre: advert icon from -210 to -130, coin
  // from -75 to -5, amount from 0 to 220. A wider piece would run into its neighbour.
  GameObject& twice = Element(dpop.transform(), "Double_Ad", kCentre, {0, -120}, {480, 140});
  Picture(twice, "button_orange", Color::Hex(0xf29a30));
  panel.Achive_ad_Icon = &Element(twice.transform(), "Achive_ad_Icon", {0, 0.5f}, {70, 0}, {80, 80});
  Picture(*panel.Achive_ad_Icon, "ad_icon");
  Picture(Element(twice.transform(), "Reward_Coin", kCentre, {-40, 0}, {70, 70}), "coin")
      .SetRaycastTarget(false);
  panel.RewaredButtonText = &LabelAt(twice.transform(), "RewaredButtonText", {110, 0}, {220, 120}, "", 52);
  // Left-aligned so that the amount starts right beside the coin however many digits it has;
  // centred, a short number would drift away from it.
  panel.RewaredButtonText->SetAlignment(TextAlignment::MiddleLeft);
  Press(twice, [p = &panel] { p->Double_Ad(); });
  GameObject& collect = Element(dpop.transform(), "OK_Achivment", kCentre, {0, -320}, {320, 110});
  Picture(collect, "button_green", Color::Hex(0x6ccf5a));
  LabelAt(collect.transform(), "Caption", {0, 0}, {320, 110}, "common.collect", 46);
  Press(collect, [p = &panel] { p->OK_Achivment(); });
}

void BuildDemoUi(DemoGame& demo, Transform& canvas, const DemoTexts& texts) {
  demo.Configure(texts);
  // Each talking head is a square portrait at a screen edge with its speech bubble beside it
  // (tail towards the face), and its own skip button under the bubble's far corner: both skip
  // buttons can be up at once (the owner's stays after its text typed out), so each sits with
  // the talk it belongs to. The owner's panel waits off the left edge, the pet carer's off the
  // right; both slide in to anchored x -350 / 350, which puts the portraits flush with the edges.
  constexpr Vector2 kHead{380, 420};
  // Half the portrait plus half the bubble: 190 + 340 = 530. It has to change whenever either
  // width does.
  constexpr float kBubbleOffset = 530;  // portrait centre to bubble centre: edge to edge
  constexpr Vector2 kBubble{680, 300};
  // Parked at -1200 the portrait ends at -1010, well beyond the screen edge at -540. The bubble
  // hanging off it would cover -1010 to -330 and reach into view, which is why it is both hidden
  // and scaled to zero below. After the slide to -350 the bubble spans -160 to 520 and fits on the
  // screen.
  GameObject& owner = Element(canvas, "Owener_Object", kCentre, {-1200, 420}, kHead, false);
  Picture(owner, "owner");
  demo.Owener_Object = &owner;
  GameObject& ownerBox =
      Element(owner.transform(), "Owner_Text", kCentre, {kBubbleOffset, 40}, kBubble, false);
  ownerBox.transform().SetLocalScale({0, 0, 0});
  Picture(ownerBox, "speech_left", Color::Hex(0xfffaf0));
  demo.Owner_Text = &ownerBox;
  demo.Owner_text =
      &LabelAt(ownerBox.transform(), "Owner_text", {0, 0}, {620, 260}, "", 36, Color::Hex(0x5a3a1a));

  // Not created hidden, unlike the owner's panel: its place alone keeps it out of sight, with its
  // left edge at 1010 against a screen edge at 540. Its bubble reaches back towards the screen and
  // therefore starts hidden.
  GameObject& care = Element(canvas, "PetCare_Object", kCentre, {1200, -120}, kHead);
  Picture(care, "pet_carer");
  demo.PetCare_Object = &care;
  GameObject& careBox =
      Element(care.transform(), "PetCare_Text", kCentre, {-kBubbleOffset, 40}, kBubble, false);
  careBox.transform().SetLocalScale({0, 0, 0});
  Picture(careBox, "speech_right", Color::Hex(0xfffaf0));
  demo.PetCare_Text = &careBox;
  demo.Pet_Care_text =
      &LabelAt(careBox.transform(), "Pet_Care_text", {0, 0}, {620, 260}, "", 36, Color::Hex(0x5a3a1a));

  // Made as a child of the portrait, so the button slides in with its talk. At y -170 its top edge
  // is at -128, 18 units below the bubble's bottom edge at -110.
  auto skip = [&](GameObject& head, const char* name, float x) -> GameObject& {
    GameObject& b = Element(head.transform(), name, kCentre, {x, -170}, {200, 84}, false);
    Picture(b, "button_grey", Color::Hex(0x8d8a86));
    LabelAt(b.transform(), "Caption", {0, 0}, {200, 84}, "tutorial.skip", 38);
    return b;
  };
  // 530 + 340 - 110 = 760 from the portrait's centre, so the button covers 660 to 860 and ends 10
  // units inside the bubble's far edge at 870. The other button mirrors this at -760.
  GameObject& skip1 = skip(owner, "Skip_Button1", kBubbleOffset + kBubble.x * 0.5f - 110);
  Press(skip1, [d = &demo] { d->Skip_Demo1(); });
  demo.Skip_Button1 = &skip1;
  GameObject& skip2 = skip(care, "Skip_Button2", -kBubbleOffset - kBubble.x * 0.5f + 110);
  Press(skip2, [d = &demo] { d->Skip_Demo2(); });
  demo.Skip_Button2 = &skip2;

  // A source that was assigned beforehand is kept; only a tutorial without one gets a new looping
  // source on its own object.
  if (!demo.Typing_AudioSource) {
    auto& typing = demo.gameObject().AddComponent<AudioSource>();
    typing.clip = &ShopSounds::Library().Get(ShopSounds::kTyping);
    typing.loop = true;
    demo.Typing_AudioSource = &typing;
  }

  GameObject& waiting = Element(canvas, "Waiting_Text", kBottom, {0, 520}, {800, 100}, false);
  // Hidden and scaled to zero, so whoever shows the hint has to bring the scale up as well.
  waiting.transform().SetLocalScale({0, 0, 0});
  // The hint floats over the shop on a dark pill so it reads on any floor.
  Picture(waiting, "hint_pill", Color(0.12f, 0.08f, 0.05f, 0.6f)).SetRaycastTarget(false);
  // The text sits on the pill object itself, not on a child, so scaling the object scales both
  // together. The string is used as a string-table key.
  Label(waiting, texts.Waiting_Text, 44, Color::Hex(0xfff4d6));
  demo.Waiting_Text = &waiting;
}

// Everything below is a child of the full-screen object, so hiding that one object removes the
// whole loading screen.
void BuildLoadingUi(Loading& loading, Transform& canvas) {
  GameObject& screen = FullScreen(canvas, "Loadinb_Object", true);
  Picture(screen, "loading_back", Color::Hex(0x8fd3f4));
  loading.Loadinb_Object = &screen;
  Transform& s = screen.transform();
  // Starts above the screen: centred 200 over the top edge and 360 high, its lower edge would be
  // 20 units outside even at full scale.
  GameObject& title = Element(s, "Titile", kTop, {0, 200}, {900, 360});
  title.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
  Picture(title, "title_banner", Color::Hex(0xff9a4d));
  LabelAt(title.transform(), "Title_Name", {0, 40}, {860, 200}, "loading.title", 150, Color::Hex(0xfffaf0));
  LabelAt(title.transform(), "Title_Sub", {0, -110}, {860, 80}, "loading.subtitle", 60, Color::Hex(0x7a3b12));
  loading.Titile = &title;
  // Returns the address so that each decoration can go straight into its field; all of them share
  // one size and differ in place and sprite.
  auto deco = [&](const char* name, Vector2 pos, const char* sprite) {
    GameObject& o = Element(s, name, kCentre, pos, {140, 140});
    Picture(o, sprite);
    return &o;
  };
  loading.Cash1 = deco("Cash1", {-330, 150}, "cash");
  loading.Cash2 = deco("Cash2", {330, 220}, "cash");
  loading.Cash3 = deco("Cash3", {-250, -200}, "cash");
  loading.Bone = deco("Bone", {280, -140}, "bone");
  loading.Food_Image = deco("Food_Image", {0, -20}, "food");
  // Measured from the bottom edge: on the 1920-high canvas its centre is at -600 from the middle
  // and its lower edge at -625. The caption and dots are placed from the centre at -690, so moving
  // the bar means moving them too.
  loading.Fill_Bar = &Bar(s, "Fill_Bar", kBottom, {0, 360}, {760, 50}, Color::Hex(0xf2b630));
  loading.Fill_Bar->SetValue(0);
  // Under the bar, not on it.
  LabelAt(s, "Loading_Text", {-30, -690}, {300, 70}, "loading.text", 44);
  // The dots stand at x 110, 140 and 170, leaving 12 units between them. They start hidden and
  // enter Dot_Img from left to right.
  for (int i = 0; i < 3; ++i) {
    std::string name = "Dot" + std::to_string(i + 1);
    GameObject& dot =
        Element(s, "Dot", kCentre, {110.0f + 30.0f * static_cast<float>(i), -690}, {18, 18}, false);
    dot.SetName(name);
    Picture(dot, "dot");
    loading.Dot_Img.push_back(&dot);
  }
}

}  // namespace MetaUi
