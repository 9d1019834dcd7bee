// The autoplay bot at the upgrade-and-hire table: reading the offers off the panel's buttons and
// tapping the one it buys.
#include "app/Autoplay.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/expansion/UiManager.h"
#include "game/meta/TargetData.h"
#include "game/meta/Target_UI.h"

std::vector<Autoplay::Offer> Autoplay::PanelOffers() const {
  std::vector<Offer> offers;
  const UiManager* ui = UiManager::Instance;
  if (!ui) return offers;
  // Assistants first in the list: between two offers of one price, help beats speed.
  const std::pair<Button*, int> buttons[] = {{ui->HireAssiStance, TargetKind::AssistantHired},
                                             {ui->HireAssiStance2, TargetKind::AssistantHired},
                                             {ui->HireAssiStance3, TargetKind::AssistantHired},
                                             {ui->HireAssiStance4, TargetKind::AssistantHired},
                                             {ui->HireCasher, 0},
                                             {ui->Player_Stack_button, TargetKind::PlayerCapacity},
                                             {ui->Puppy_button, TargetKind::PlayerSpeed},
                                             {ui->Assistan_Speed_button, TargetKind::AssistantSpeed},
                                             {ui->Assistan_Stack_button, TargetKind::AssistantCapacity},
                                             {ui->ExtraMoney_button, 0}};
  for (auto [b, kind] : buttons) {
    const Text* label = b ? b->gameObject().GetComponentInChildren<Text>(true) : nullptr;
    if (!label) continue;
    // What the player reads on the button: "$120" for sale; the max or hired word otherwise.
    const std::string& t = label->text();
    size_t at = t.find('$');
    if (at == std::string::npos) continue;
    int price = 0;
    for (size_t i = at + 1; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i)
      price = price * 10 + (t[i] - '0');
    if (price > 0) offers.push_back({b, price, kind});
  }
  return offers;
}

int Autoplay::MissionOfferKind() const {
  const Target_UI* missions = Target_UI::Instance;
  const TargetData* mission = missions ? missions->Current() : nullptr;
  if (!mission) return 0;
  for (const Offer& o : PanelOffers())
    if (o.kind == mission->Item_ID) return o.kind;
  return 0;
}

void Autoplay::UsePanel() {
  const AutoplayGoal& goal = m_brain.goal();
  const UiManager* ui = UiManager::Instance;
  const AutoplaySpot* table = m_look.Find(goal.object);
  if (!ui || goal.act != AutoplayAct::Buy || !table || table->kind != AutoplayStation::Panel) {
    m_panelOtherTabSeen = false;
    return;
  }
  if (!ui->Is_open || m_ticks - m_panelTappedAt < kTicksPerSecond / 2) return;
  // The cheapest offer on the tab in view that the money covers; else the other tab, once.
  const Offer* best = nullptr;
  std::vector<Offer> offers = PanelOffers();
  // The current mission's offer first when the money covers it (its reward pays part of it),
  // else the cheapest.
  const int missionKind = MissionOfferKind();
  for (const Offer& o : offers)
    if (o.button->gameObject().activeInHierarchy() && o.price <= m_look.money &&
        (!best || o.price < best->price))
      best = &o;
  for (const Offer& o : offers)
    if (missionKind && o.kind == missionKind && o.button->gameObject().activeInHierarchy() &&
        o.price <= m_look.money)
      best = &o;
  m_panelTappedAt = m_ticks;
  auto tap = [&](GameObject& o) {
    UiSystem* sys = m_scene.FindSystem<UiSystem>();
    Button* b = o.GetComponent<Button>();
    return (sys && sys->ClickObject(o)) || (b && b->Press());
  };
  if (best && best->button->IsInteractable() && tap(best->button->gameObject())) {
    Log::Info("autoplay ", static_cast<int>(m_scene.time()), " s: bought ", best->button->gameObject().name(),
              " for ", best->price);
    ++m_panelBuys;
    ++m_purchases;
    m_panelOtherTabSeen = false;
    return;
  }
  if (best) m_refusedUntil[best->button] = m_scene.time() + kRefusedOfferSeconds;
  if (!m_panelOtherTabSeen) {
    m_panelOtherTabSeen = true;
    bool hireShown = ui->Hire_Panel && ui->Hire_Panel->activeInHierarchy();
    if (GameObject* tab = m_scene.Find(hireShown ? "Upgrade_Tab" : "Hire_Tab")) tap(*tab);
    return;
  }
  // Nothing here the money covers: every offer seen is left out until it could be.
  for (const Offer& o : offers)
    if (o.price <= m_look.money) m_refusedUntil[o.button] = m_scene.time() + kRefusedOfferSeconds;
  // Both tabs sold out: the table is left alone for a long while (only a new slot could reopen it).
  if (offers.empty() && table->map >= 1 && table->map <= 2)
    m_panelSoldOutUntil[table->map - 1] = m_scene.time() + kSoldOutPanelSeconds;
  m_panelBuys += 1000;  // the goal is over; the next visit starts afresh
}
