/*
 * Derives from the beds' bought state which barrier, bed group and beds are visible. An area asks
 * its predecessor whether it is complete and opens its successor once it is complete itself, so
 * previes_Area and Next_Area must describe the same chain from both ends. The trigger handlers
 * only show and hide the notice.
 */
#include "game/expansion/Area_Manager.h"
#include "game/core/GameCalls.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/expansion/ExpansionLinks.h"
#include "game/meta/TargetData.h"

namespace {

/// The notice text, with the number of beds still missing.
constexpr const char* kNoticeKey = "notice.need_beds";
bool IsPlayer(const Collider& c) {
  return c.gameObject().CompareTag("Player");
}
}  // namespace

void Area_Manager::Awake() {
  ExpansionLinks::Connect();
}

void Area_Manager::Start() {
  LockCheck(false);
  Invoke([this] { LockCheck(true); }, WaitTime);
  Invoke([this] { Open_One(); }, kOpenOneDelay);
}

void Area_Manager::LockCheck(bool unlockNext) {
  // An area other than 1 without a previous area stays locked here; a previous area with no beds
  // counts as complete.
  if (Area_ID == 1 || (previes_Area && previes_Area->CheckPrivies())) {
    Unlock();
  } else {
    GameCalls::Show(Extan_Area, true);
    GameCalls::Show(Bad, false);
  }
  if (unlockNext && Next_Area && CheckPrivies()) Next_Area->Unlock();
}

void Area_Manager::Unlock() {
  GameCalls::Show(Extan_Area, false);
  GameCalls::Show(Bad, true);
}

bool Area_Manager::CheckPrivies() const {
  return LockBad_check() == 0;
}

int Area_Manager::LockBad_check() const {
  int missing = 0;
  for (const GameObject* bed : Bad_List)
    if (!ExpansionLinks::BedBought(bed)) ++missing;
  return missing;
}

void Area_Manager::Open_One() {
  // With beds 1 and 2 of four bought, this pass hides 3 and 4, and the next shows 1, 2 and 3, then
  // stops. A bought bed behind an unbought one is not hidden by either pass.
  for (GameObject* bed : Bad_List)
    if (bed && !ExpansionLinks::BedBought(bed)) bed->SetActive(false);
  for (GameObject* bed : Bad_List) {
    if (!bed) continue;
    bed->SetActive(true);
    if (!ExpansionLinks::BedBought(bed)) break;
  }
}

void Area_Manager::Next_Check() {
  if (!Next_Area || !CheckPrivies()) return;
  Next_Area->Unlock();
  GameCalls::ReportMission(TargetKind::AreaOpened);
  if (PlayerPrefs::GetInt(PrefKeys::Rate_Us) == kRateRemindLater)
    PlayerPrefs::SetInt(PrefKeys::Rate_Us, kRateAreaDone);
}

std::string Area_Manager::NoticeText(int missing) {
  return Strings::Format(kNoticeKey, {std::to_string(missing)});
}

void Area_Manager::Check_notice_Data() {
  GameCalls::Show(Notice, true);
  const int missing = previes_Area ? previes_Area->LockBad_check() : 0;
  if (Notice_Text) Notice_Text->SetKey(kNoticeKey, {std::to_string(missing)});
}

void Area_Manager::OnTriggerEnter(Collider& other) {
  // An active barrier is what marks the area as locked here.
  if (IsPlayer(other) && Extan_Area && Extan_Area->activeSelf()) Check_notice_Data();
}

void Area_Manager::OnTriggerExit(Collider& other) {
  if (IsPlayer(other)) GameCalls::Show(Notice, false);
}
