/*
 * Builds the pop-up panels and the HUD's settings button as trees of objects and hands the parts
 * that change later to UiManager or Free_Assisten_Hire. Small helpers each make one recurring
 * piece, such as a pop-up, an upgrade row, a hire slot or a two-look switch, and the two builders
 * place these pieces and bind their taps to handlers. What is set here is only the starting look:
 * prices, lit pips, the visible tab and the switch states are brought up to date afterwards by
 * UiManager from the store and the record.
 */
#include "game/expansion/UiManager_Ui.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "game/expansion/Free_Assisten_Hire.h"
#include "game/expansion/UiManager.h"

namespace {

using ui_build::Element;
using ui_build::FullScreen;
using ui_build::Picture;

// Anchors are fractions of the parent, with x counted from the left and y from the bottom. A child
// anchored at kTop therefore needs a negative y to hang inside its parent, and one at kRight a
// negative x.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr Vector2 kRight{1.0f, 0.5f};

const Color kCream = Color::Hex(0xfff4d6);
const Color kBrown = Color::Hex(0x5a3a1a);
const Color kGreen = Color::Hex(0x6ccf5a);
const Color kOrange = Color::Hex(0xf29a30);
const Color kGrey = Color::Hex(0x9a9a9a);
const Color kFrame = Color::Hex(0xf6e3b8);

/// A label showing the string-table text of `key` (none for an empty key).
Text& LabelAt(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
              std::string key, int fontSize, Color c = Color::White()) {
  auto& t = Element(parent, name, anchor, pos, size).AddComponent<Text>();
  t.SetKey(std::move(key));
  t.SetFontSize(fontSize);
  t.SetColor(c);
  return t;
}

/// A button with a picture and a child label; `fn` runs on a tap.
template <class Fn>
Button& ButtonAt(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                 const char* sprite, Color c, std::string captionKey, int fontSize, Fn fn) {
  GameObject& o = Element(parent, name, anchor, pos, size);
  Picture(o, sprite, c);
  // The label has to stay the first child of the button: Switch fetches it with GetChild(0) to
  // move it.
  LabelAt(o.transform(), name + "_Label", kCentre, {0, 0}, size, std::move(captionKey), fontSize);
  auto& b = o.AddComponent<Button>();
  b.onClick().AddListener(fn);
  return b;
}

/// A dark full-screen backdrop that fades as a whole, and the pop-up body in its middle.
struct Popup {
  GameObject* panel;
  GameObject* body;
};
// Builds the pop-up in its closed state, with the backdrop at alpha 0 and the body at 0.8 of its
// size, ready for FadeIn on the panel and PopIn on the body. The body is a child of the panel, so
// the panel's CanvasGroup fades both together.
Popup MakePopup(Transform& canvas, const std::string& name, Vector2 size) {
  GameObject& panel = FullScreen(canvas, name + "_Panel");
  Picture(panel, "", Color(0, 0, 0, 0.6f));
  panel.AddComponent<CanvasGroup>().SetAlpha(0);
  GameObject& body = Element(panel.transform(), name + "_Popup", kCentre, {0, 0}, size);
  Picture(body, "popup", kCream);
  body.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
  return {&panel, &body};
}

/// One upgrade row: its frame, caption, five pips and the buy button.
struct RowParts {
  GameObject* frame;
  Button* button;
  // Kept in order from left to right, so pips[k] stands for level k + 1. ShowPips depends on this,
  // as it lights them from index 0 upwards.
  std::vector<GameObject*> pips;
};
// Builds one row at height y inside the tab. The icon, the caption and the pips are measured from
// the left edge of the frame and the buy button from the right edge. The frame is 170 high and the
// callers place rows 200 apart, which leaves a gap of 30.
template <class Fn>
RowParts UpgradeRow(Transform& parent, const std::string& name, float y, const char* captionKey,
                    const char* icon, Fn fn) {
  RowParts r;
  GameObject& frame = Element(parent, name + "_Bg", kCentre, {0, y}, {880, 170});
  Picture(frame, "row_frame", kFrame);
  r.frame = &frame;
  Transform& f = frame.transform();
  GameObject& pic = Element(f, name + "_Icon", kLeft, {80, 0}, {120, 120});
  Picture(pic, icon);
  Text& title = LabelAt(f, name + "_Caption", kLeft, {350, 35}, {340, 60}, captionKey, 40, kBrown);
  title.SetAlignment(TextAlignment::MiddleLeft);
  // Five sunken slots show how far the row can go; a bought level lights its pip over its slot.
  for (int k = 0; k < UiManager::kMaxLevel; ++k) {
    // The pips stand at x 205, 267, 329, 391 and 453. A step of 62 with a width of 50 leaves 12
    // between neighbours.
    const Vector2 at{205.0f + 62.0f * static_cast<float>(k), -32};
    Picture(Element(f, name + "_Slot" + std::to_string(k + 1), kLeft, at, {50, 34}), "pip_slot",
            Color(0.55f, 0.42f, 0.3f, 0.3f))
        .SetRaycastTarget(false);
    // The pip takes exactly the place of its slot and is added after it. It starts hidden and
    // stays so until ShowPips reaches its index, while the slot remains visible underneath.
    GameObject& pip = Element(f, name + "_Pip" + std::to_string(k + 1), kLeft, at, {50, 34}, false);
    Picture(pip, "pip", kGreen).SetRaycastTarget(false);
    r.pips.push_back(&pip);
  }
  // The caption of this button is filled in by RefreshRow, with the price of the next level or the
  // text for a finished row.
  r.button =
      &ButtonAt(f, name + "_button", kRight, {-150, 0}, {250, 110}, "button_green", kGreen, "", 44, fn);
  return r;
}

/// One hire slot: frame, icon, title and the hire button.
struct SlotParts {
  Button* button;
  Text* title;
  Image* icon;
};
// Follows the layout of UpgradeRow without the pips. The title and the icon are returned along
// with the button, so that the caller can pass them on for later changes.
template <class Fn>
SlotParts HireSlot(Transform& parent, const std::string& name, float y, const char* icon, Fn fn) {
  SlotParts s;
  GameObject& frame = Element(parent, name + "_Bg", kCentre, {0, y}, {880, 170});
  Picture(frame, "row_frame", kFrame);
  Transform& f = frame.transform();
  GameObject& pic = Element(f, name + "_Icon", kLeft, {80, 0}, {120, 120});
  s.icon = &Picture(pic, icon);
  s.title = &LabelAt(f, name + "_Title", kLeft, {350, 0}, {340, 70}, "", 42, kBrown);
  s.title->SetAlignment(TextAlignment::MiddleLeft);
  s.button = &ButtonAt(f, name, kRight, {-150, 0}, {250, 110}, "button_orange", kOrange, "", 44, fn);
  return s;
}

/// A switch's two looks on one spot; the shown one is the current state.
template <class FnOn, class FnOff>
void Switch(Transform& parent, const std::string& name, float y, const char* captionKey, GameObject*& on,
            GameObject*& off, FnOn tapOn, FnOff tapOff) {
  LabelAt(parent, name + "_Caption", kCentre, {-170, y}, {300, 80}, captionKey, 46, kBrown);
  // A toggle: the knob sits right when on, left when off; the caption takes the other end.
  on = &ButtonAt(parent, name + "On", kCentre, {170, y}, {200, 90}, "switch_on", kGreen, "settings.on", 40,
                 tapOn)
            .gameObject();
  off = &ButtonAt(parent, name + "Off", kCentre, {170, y}, {200, 90}, "switch_off", kGrey, "settings.off", 40,
                  tapOff)
             .gameObject();
  // Child 0 is the caption made by ButtonAt. It moves 45 to the left on the on look and 45 to the
  // right on the off look, which keeps it clear of the knob.
  on->transform().GetChild(0)->gameObject().GetComponent<UiRect>()->SetAnchoredPosition({-45, 0});
  off->transform().GetChild(0)->gameObject().GetComponent<UiRect>()->SetAnchoredPosition({45, 0});
  // The switch starts as on whatever is stored. SoundAndVibeOnOffChack later shows the look that
  // fits the preference.
  off->SetActive(false);
}

}  // namespace

namespace PanelsUi {

void BuildPanels(UiManager& ui, Transform& canvas) {
  // The listeners run long after this function has returned, so they capture plain pointers by
  // value. The UiManager must live at least as long as the buttons built here.
  UiManager* u = &ui;
  // Picture names for hire slots two to four, in two sets of three. The first set repeats the
  // icons those slots are built with further down, so the two places should be changed together.
  ui.SpSymbel_12 = "hire_feed";
  ui.SpSymbel_13 = "hire_bath";
  ui.SpSymbel_14 = "hire_groom";
  ui.SpSymbel_22 = "hire_medicine";
  ui.SpSymbel_23 = "hire_injection";
  ui.SpSymbel_24 = "hire_treat";

  // HUD settings button, top left: the coin counter has the top right.
  {
    GameObject& o = Element(canvas, "SettingButton", {0, 1}, {95, -90}, {120, 120});
    Picture(o, "settings_gear", Color::Hex(0x8c6f5a));
    // The handler wants the tapped object itself, to play the press feedback on it.
    GameObject* self = &o;
    o.AddComponent<Button>().onClick().AddListener([u, self] { u->SettingButtonClick(self); });
    ui.SettingButton = &o;
  }

  // Upgrade-and-hire panel.
  {
    const Popup p = MakePopup(canvas, "UpgradeAndHire", {960, 1360});
    ui.UpgradeAndHire_Panel = p.panel;
    ui.UpgradeAndHire_Popup = p.body;
    Transform& body = p.body->transform();

    // Builds one tab as a holder with two looks inside. The button sits on the holder and not on a
    // look, so swapping the looks never takes the button away. The lambda may capture by reference
    // because it is called only within this block, but the listener inside it takes click and self
    // by value, since it runs later.
    auto tab = [&](const char* name, float x, const char* caption, GameObject*& on, GameObject*& off,
                   auto click) {
      GameObject& t = Element(body, name, kTop, {x, -90}, {400, 110});
      Picture(t, "", Color(1, 1, 1, 0));
      on = &Element(t.transform(), std::string(name) + "_On", kCentre, {0, 0}, {400, 110});
      Picture(*on, "tab_on", kOrange);
      LabelAt(on->transform(), "Caption", kCentre, {0, 0}, {400, 110}, caption, 46);
      off = &Element(t.transform(), std::string(name) + "_Off", kCentre, {0, 0}, {400, 110}, false);
      Picture(*off, "tab_off", kGrey);
      LabelAt(off->transform(), "Caption", kCentre, {0, 0}, {400, 110}, caption, 46);
      GameObject* self = &t;
      t.AddComponent<Button>().onClick().AddListener([click, self] { click(self); });
    };
    // The tabs stand at x -220 and 220 and are 400 wide, which leaves 40 between them.
    tab("Upgrade_Tab", -220, "upgrade.tab", ui.UpgardeOnButton, ui.UpgardeOffButton,
        [u](GameObject* self) { u->UpgradePanelClick(self); });
    tab("Hire_Tab", 220, "hire.tab", ui.HireOnButton, ui.HireOffButton,
        [u](GameObject* self) { u->HireOpenClick(self); });
    // After both tab calls each tab shows its lit look. These lines leave Upgrade lit and Hire
    // grey, which matches Upgrade_Panel being built visible and Hire_Panel hidden. UpgradeOpen and
    // HireOpen keep the same pairing from then on.
    ui.HireOnButton->SetActive(false);
    ui.UpgardeOffButton->SetActive(false);
    ui.HireOffButton->SetActive(true);

    GameObject& close = Element(body, "UpgradeAndHire_Close", {1, 1}, {-40, -40}, {100, 100});
    Picture(close, "close_button", Color::Hex(0xe05a4e));
    GameObject* closeObj = &close;
    close.AddComponent<Button>().onClick().AddListener(
        [u, closeObj] { u->UpgradeNadHireCloseButtonClick(closeObj); });

    // Upgrade tab.
    GameObject& up = Element(body, "Upgrade_Panel", kCentre, {0, -60}, {900, 1100});
    ui.Upgrade_Panel = &up;
    Transform& ut = up.transform();
    // The rows run from y 400 down to -400. With their height of 170 they take 970 of the 1100
    // units of the panel, so a sixth row at the same spacing would not fit.
    RowParts speed = UpgradeRow(ut, "PuppySpeed", 400, "upgrade.player_speed", "up_speed",
                                [u] { u->PuppySpeedInc_Click(); });
    RowParts aiSpeed = UpgradeRow(ut, "AssistantSpeed", 200, "upgrade.assistant_speed", "up_ai_speed",
                                  [u] { u->AssistantSpeedInc_Click(); });
    RowParts stack = UpgradeRow(ut, "IncSteckCapecity", 0, "upgrade.player_stack", "up_stack",
                                [u] { u->IncSteckCapecityInc_Click(); });
    RowParts aiStack = UpgradeRow(ut, "AssistantIncStackCapecity", -200, "upgrade.assistant_stack",
                                  "up_ai_stack", [u] { u->AssistantIncStackCapecityInc_Click(); });
    RowParts money = UpgradeRow(ut, "ExtraMoney", -400, "upgrade.extra_money", "up_money",
                                [u] { u->ExtraMoneyInc_Click(); });
    ui.Puppy_button = speed.button;
    ui.PuppySpeed_UpgradeImg = speed.pips;
    ui.Assistan_Speed_button = aiSpeed.button;
    ui.AssistantSpeed_UpgradeImg = aiSpeed.pips;
    // Only the two assistant rows get a CanvasGroup on their frame. It lets such a row be dimmed
    // as a whole, with its caption, pips and button.
    ui.AssistenSpeed_Bg = &aiSpeed.frame->AddComponent<CanvasGroup>();
    ui.Player_Stack_button = stack.button;
    ui.IncSteckCapecity_UpgradeImg = stack.pips;
    ui.Assistan_Stack_button = aiStack.button;
    ui.AssistantIncStackCapecity_UpgradeImg = aiStack.pips;
    ui.Assisten_Stack_Bg = &aiStack.frame->AddComponent<CanvasGroup>();
    ui.ExtraMoney_button = money.button;
    ui.ExtraMoney_UpgradeImg = money.pips;

    // Hire tab.
    GameObject& hire = Element(body, "Hire_Panel", kCentre, {0, -60}, {900, 1100}, false);
    ui.Hire_Panel = &hire;
    Transform& ht = hire.transform();
    SlotParts s1 = HireSlot(ht, "HireAssiStance", 400, "hire_carry", [u] { u->Hire_Assisten_Click(); });
    SlotParts s2 = HireSlot(ht, "HireAssiStance2", 200, "hire_feed", [u] { u->Hire_Assisten2_Click(); });
    SlotParts s3 = HireSlot(ht, "HireAssiStance3", 0, "hire_bath", [u] { u->Hire_Assisten3_Click(); });
    SlotParts s4 = HireSlot(ht, "HireAssiStance4", -200, "hire_groom", [u] { u->Hire_Assisten4_Click(); });
    ui.HireAssiStance = s1.button;
    ui.HireAssiStance2 = s2.button;
    ui.HireAssiStance3 = s3.button;
    ui.HireAssiStance4 = s4.button;
    ui.HireAssistantTxt = s1.title;
    ui.HireAssistantTxt2 = s2.title;
    ui.HireAssistantTxt3 = s3.title;
    ui.HireAssistantTxt4 = s4.title;
    // Slots two to four hand over their icons, in line with the picture names set at the top. The
    // first slot's icon is not handed over and stays as built.
    ui.ImgIcon2 = s2.icon;
    ui.ImgIcon3 = s3.icon;
    ui.ImgIcon4 = s4.icon;
    // The cashier's title is fixed, so its key is set once here and only the button goes to
    // UiManager. The titles of the four assistant slots are handed over instead, to be filled in
    // later.
    SlotParts cashier = HireSlot(ht, "HireCasher", -400, "hire_cashier", [u] { u->HireCasher_Click(); });
    cashier.title->SetKey("hire.cashier");
    ui.HireCasher = cashier.button;
    // Both map pictures share one spot, so no more than one of them should be visible at a time.
    // The first starts shown and the second hidden.
    ui.Map1_Item = &Element(ht, "Map1_Item", kTop, {-380, -20}, {90, 90});
    Picture(*ui.Map1_Item, "paw");
    ui.Map2_Item = &Element(ht, "Map2_Item", kTop, {-380, -20}, {90, 90}, false);
    Picture(*ui.Map2_Item, "medical_plus");
  }

  // Settings panel.
  {
    const Popup p = MakePopup(canvas, "Setting", {800, 760});
    ui.Setting_Panel = p.panel;
    ui.Setting_Popup = p.body;
    Transform& body = p.body->transform();
    LabelAt(body, "Title", kTop, {0, -80}, {600, 90}, "settings.title", 60, Color::Hex(0xe0752d));
    Switch(
        body, "Sound", 150, "settings.sound", ui.SoundOn, ui.SoundOff, [u] { u->SoundOffOn(true); },
        [u] { u->SoundOffOn(false); });
    Switch(
        body, "Vibration", -10, "settings.vibration", ui.VibrationOn, ui.VibrationOff,
        [u] { u->VibrationOnOff(true); }, [u] { u->VibrationOnOff(false); });
    // Each language is named in its own words, so a player who cannot read the other one finds theirs.
    LabelAt(body, "Language_Caption", kCentre, {0, -130}, {600, 70}, "settings.language", 42, kBrown);
    ui.LanguageZh = &ButtonAt(body, "LanguageZh", kCentre, {-150, -230}, {260, 90}, "button_green", kGreen,
                              "settings.lang_zh", 40, [u] { u->LanguageChoose(Language::zh); })
                         .gameObject();
    ui.LanguageEn = &ButtonAt(body, "LanguageEn", kCentre, {150, -230}, {260, 90}, "button_green", kGreen,
                              "settings.lang_en", 40, [u] { u->LanguageChoose(Language::en); })
                         .gameObject();
    // Needs both language buttons to be stored in ui already, because it skips a null one. Both
    // were built green, and this call greys the one that is not the current language.
    ui.LanguageLook();
    GameObject& close = Element(body, "Setting_Close", {1, 1}, {-40, -40}, {100, 100});
    Picture(close, "close_button", Color::Hex(0xe05a4e));
    GameObject* closeObj = &close;
    close.AddComponent<Button>().onClick().AddListener(
        [u, closeObj] { u->SettingCloseButtonClick(closeObj); });
  }

  // No-internet panel, drawn over the others.
  {
    const Popup p = MakePopup(canvas, "NoInterNet", {800, 600});
    ui.NoInterNet_Panel = p.panel;
    ui.NoInterNet_Popup = p.body;
    Transform& body = p.body->transform();
    LabelAt(body, "Title", kTop, {0, -90}, {700, 90}, "notice.no_internet_title", 56, Color::Hex(0xe0752d));
    LabelAt(body, "Message", kCentre, {0, 20}, {680, 160}, "notice.no_internet_text", 42, kBrown);
    GameObject& ok = Element(body, "NoInterNet_Close", kCentre, {0, -190}, {320, 110});
    Picture(ok, "button_green", kGreen);
    LabelAt(ok.transform(), "Caption", kCentre, {0, 0}, {320, 110}, "notice.ok", 46);
    GameObject* okObj = &ok;
    ok.AddComponent<Button>().onClick().AddListener([u, okObj] { u->NoInternetcloseClick(okObj); });
  }
}

Free_Assisten_Hire& BuildFreeHire(Transform& canvas) {
  GameObject& panel = FullScreen(canvas, "Free_Assisten_Hire");
  Picture(panel, "", Color(0, 0, 0, 0.6f));
  // The group sits on the panel itself and so covers the backdrop and the body alike. At alpha 0
  // the whole offer is invisible until the alpha is raised.
  auto& group = panel.AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  auto& offer = panel.AddComponent<Free_Assisten_Hire>();
  offer.canvasgroup = &group;
  // Both button listeners capture this pointer by value. The component sits on the panel that
  // holds the buttons.
  Free_Assisten_Hire* o = &offer;
  Transform& pt = panel.transform();

  GameObject& body = Element(pt, "Free_Hire_Popup", kCentre, {0, 0}, {860, 1000});
  Picture(body, "popup", kCream);
  Transform& b = body.transform();
  LabelAt(b, "Title", kTop, {0, -90}, {700, 90}, "offer.free_hire_title", 62, Color::Hex(0xe0752d));
  // The swinging badge hangs on the top-left corner; the close button has the top right.
  GameObject& badge = Element(b, "SpecialOffer", {0, 1}, {110, -60}, {200, 90});
  Picture(badge, "badge", Color::Hex(0xe05a4e));
  LabelAt(badge.transform(), "Caption", kCentre, {0, 0}, {200, 90}, "offer.badge", 40);
  offer.SpecialOffer = &badge;
  // The preview character starts hidden. The offer receives the object as well as its animator, so
  // it can show the character and drive its animation separately.
  GameObject& preview = Element(b, "Assisten", kCentre, {0, 60}, {360, 460}, false);
  Picture(preview, "assistant");
  offer.animator = &preview.AddComponent<Animator>("Idel", std::vector<std::string>{"Idel", "WalkN"});
  offer.Assisten = &preview;
  LabelAt(b, "Message", kCentre, {0, -240}, {700, 80}, "offer.free_hire_text", 36, kBrown);
  GameObject& watch = Element(b, "Free_Button", kCentre, {0, -360}, {440, 120});
  Picture(watch, "button_orange", kOrange);
  // The caption is 360 wide on a 440 wide button and moved 30 to the right, which makes room for
  // the advert icon near the left edge.
  LabelAt(watch.transform(), "Caption", kCentre, {30, 0}, {360, 120}, "offer.claim_free", 48);
  GameObject& adIcon = Element(watch.transform(), "Ad_Icon", kLeft, {60, 0}, {70, 70});
  Picture(adIcon, "ad_icon");
  watch.AddComponent<Button>().onClick().AddListener([o] { o->Free_Button_Click(); });
  GameObject& close = Element(b, "Free_Hire_Close", {1, 1}, {-40, -40}, {100, 100});
  Picture(close, "close_button", Color::Hex(0xe05a4e));
  close.AddComponent<Button>().onClick().AddListener([o] { o->Close_Ui(); });
  return offer;
}

}  // namespace PanelsUi
