// The hire tab: four assistant slots per map on shared buttons, and the cashier. A hired slot's
// flag lives in the record; showing its assistant object puts the assistant to work.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assistants/AiHire.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/expansion/UiManager.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {
constexpr int kAssistantHiredMission = 4;
constexpr float kDimmedAlpha = 0.8f;
const Color kHiredText = Color::Hex(0x3f9a3c);

struct Titles {
  const char* slot[4];
};
// String-table keys of the slot titles.
constexpr Titles kMap1Titles{{"hire.carrier", "hire.feeder", "hire.bather", "hire.groomer"}};
constexpr Titles kMap2Titles{{"hire.carrier", "hire.medicine", "hire.injection", "hire.healer"}};

/// A hired slot reads as done, not as a button: no face under its green word.
void HiredLook(Button* button, Text* label, bool hired) {
  if (button)
    if (auto* face = button->gameObject().GetComponent<Image>()) face->SetEnabled(!hired);
  if (label) label->SetColor(hired ? kHiredText : Color::White());
}

void SetTitle(Text* text, const char* title) {
  if (text) text->SetKey(title);
}
void SetIcon(Image* icon, const std::string& sprite) {
  if (icon) icon->SetSprite(sprite);
}
}  // namespace

UiManager::Slot UiManager::SlotFor(int slot, int map) {
  GameData* d = Record();
  bool* hired = d ? AiHire::Flag(*d, map, slot) : nullptr;
  if (!hired) return {nullptr, 0, nullptr, map, slot};
  const int k = slot - 1;
  if (map == 1) {
    const int prices[AiHire::kSlots] = {d->AssistenHire_Prize, d->AssistenHire2_Prize, d->AssistenHire3_Prize,
                                        d->AssistenHire4_Prize};
    GameObject* objects[AiHire::kSlots] = {Assisten1_Player, Assisten2_Player, Assisten3_Player,
                                           Assisten4_Player};
    return {hired, prices[k], objects[k], map, slot};
  }
  const int prices[AiHire::kSlots] = {d->AssistenHire1_PrizeMedical, d->AssistenHire2_PrizeMedical,
                                      d->AssistenHire3_PrizeMedical, d->AssistenHire4_PrizeMedical};
  GameObject* objects[AiHire::kSlots] = {Assisten1_Player_Medical, Assisten2_Player_Medical,
                                         Assisten3_Player_Medical, Assisten4_Player_Medical};
  return {hired, prices[k], objects[k], map, slot};
}

void UiManager::RefreshSlot(Button* button, const Slot& s, const char* hiredLabel) {
  const GameData* d = Record();
  if (!s.hired || !d) return;
  Text* label = Label(button);
  if (*s.hired) {
    if (button) button->SetInteractable(false);
    if (label) label->SetKey(hiredLabel);
  } else {
    if (label) label->SetText("$" + std::to_string(s.price));
    if (button) button->SetInteractable(d->Money >= s.price);
  }
  // The buttons serve both maps, so the other map's open slot gets its face back.
  HiredLook(button, label, *s.hired);
  // Shown when hired, hidden otherwise; an assistant already out is left at work.
  AiHire::Show_Slot(*d, s.map, s.slot, s.object);
}

void UiManager::AssistantRowsGate() {
  const GameData* d = Record();
  // The first map's staff decide on both maps.
  const bool any =
      d && (d->Is_AssistenHire || d->Is_AssistenHire2 || d->Is_AssistenHire3 || d->Is_AssistenHire4);
  for (CanvasGroup* g : {AssistenSpeed_Bg, Assisten_Stack_Bg}) {
    if (!g) continue;
    g->SetAlpha(any ? 1.0f : kDimmedAlpha);
    g->SetInteractable(any);
  }
}

void UiManager::SetHireTexts(int map) {
  const Titles& titles = map == 2 ? kMap2Titles : kMap1Titles;
  SetTitle(HireAssistantTxt, titles.slot[0]);
  SetTitle(HireAssistantTxt2, titles.slot[1]);
  SetTitle(HireAssistantTxt3, titles.slot[2]);
  SetTitle(HireAssistantTxt4, titles.slot[3]);
  SetIcon(ImgIcon2, map == 2 ? SpSymbel_22 : SpSymbel_12);
  SetIcon(ImgIcon3, map == 2 ? SpSymbel_23 : SpSymbel_13);
  SetIcon(ImgIcon4, map == 2 ? SpSymbel_24 : SpSymbel_14);
}

void UiManager::Check_Hired() {
  const int map = Current_Map;
  if (map != 1 && map != 2) return;
  if (map == 2) SetHireTexts(2);
  Show(Map1_Item, map == 1);
  Show(Map2_Item, map == 2);
  Button* buttons[AiHire::kSlots] = {HireAssiStance, HireAssiStance2, HireAssiStance3, HireAssiStance4};
  for (int n = 1; n <= AiHire::kSlots; ++n) RefreshSlot(buttons[n - 1], SlotFor(n, map), "hire.hired");
  AssistantRowsGate();
  if (map == 1) SetHireTexts(1);
  RefreshCashier();
}

void UiManager::Check_FirstMap2() {
  Button* buttons[AiHire::kSlots] = {HireAssiStance, HireAssiStance2, HireAssiStance3, HireAssiStance4};
  for (int n = 1; n <= AiHire::kSlots; ++n) RefreshSlot(buttons[n - 1], SlotFor(n, 2), "Purchased");
  AssistantRowsGate();
}

void UiManager::HireSlot(int slot) {
  const int map = Current_Map;
  const Slot s = SlotFor(slot, map);
  GameData* d = Record();
  if (!s.hired || !d) return;
  if (d->Money < s.price) return;
  // A hired slot's button is not interactable; refusing here too keeps a direct call from
  // charging twice for the same assistant.
  if (*s.hired) return;
  d->Money -= s.price;
  *s.hired = true;
  if (Report.OpenAssisten_Analytics)
    Report.OpenAssisten_Analytics(slot);
  else if (auto* a = FireBaseAnalyticsManager::Instance())
    a->OpenAssisten_Analytics(slot);
  SaveRecord();
  Check_Hired();
  StartRoutine(UpgradeNadHireClose());
  if (map == 1) {
    if (GameManager* gm = Manager()) gm->Open_Ai_Cam();
    Mission(kAssistantHiredMission);
  }
  Sound(3);
}

void UiManager::Hire_Assisten_Click() {
  HireSlot(1);
}
void UiManager::Hire_Assisten2_Click() {
  HireSlot(2);
}
void UiManager::Hire_Assisten3_Click() {
  HireSlot(3);
}
void UiManager::Hire_Assisten4_Click() {
  HireSlot(4);
}

void UiManager::RefreshCashier() {
  const GameData* d = Record();
  if (!d) return;
  Text* label = Label(HireCasher);
  HiredLook(HireCasher, label, d->Is_CasherHire);
  if (!d->Is_CasherHire) {
    if (label) label->SetText("$" + std::to_string(d->CasherHire_Prize));
    if (HireCasher) HireCasher->SetInteractable(d->Money >= d->CasherHire_Prize);
    return;
  }
  // Hired once and for good: the cashier is back at the till after a restart, and the button
  // cannot charge for it again.
  if (label) label->SetKey("hire.hired");
  if (HireCasher) HireCasher->SetInteractable(false);
  Show(Casher_Player, true);
}

void UiManager::HireCasher_Click() {
  GameData* d = Record();
  if (!d || d->Is_CasherHire) return;
  if (d->Money < d->CasherHire_Prize) return;
  d->Money -= d->CasherHire_Prize;
  d->Is_CasherHire = true;
  Show(Casher_Player, true);
  SaveRecord();
  Check_Hired();
  StartRoutine(UpgradeNadHireClose());
  if (GameManager* gm = Manager()) gm->Open_Casher_Cam();
  Sound(3);
}
