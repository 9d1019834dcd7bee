// Upgrade station. A level's remaining price is written back into the record's price list after
// every note, so a partly paid level survives leaving the zone and restarting; "WorkerLvL"+ID only
// counts completed levels.
//
// Notes still in flight when the seventh level completes land on a station with no next price:
// they are not charged (there is nothing left to buy), so the player never pays past the top.
#include "game/expansion/Workerupdate.h"
#include "game/core/GameCalls.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/model/ParticleBurst.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/assistants/Ai_Assesten.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/player/PlayerData.h"

namespace {
// String-table keys: the level caption takes the level number.
constexpr const char* kLevelCaption = "station.level";
constexpr const char* kTopCaption = "station.max";

static_assert(GameDataDefaults::kAiAssistanSpeedFirst +
                  Workerupdate::kLevels * Workerupdate::kSpeedPerLevel ==
              GameDataDefaults::kAiAssistanSpeedTop);

/// The stations shown now, in every scene; each tells the others of its slot when it changes.
std::vector<Workerupdate*>& Shown() {
  static std::vector<Workerupdate*> stations;
  return stations;
}

void Forget(Workerupdate* station) {
  auto& shown = Shown();
  shown.erase(std::remove(shown.begin(), shown.end(), station), shown.end());
}
}  // namespace

GameData& Workerupdate::Record() {
  return GameCalls::RecordOrFallback(Data);
}

std::vector<int>* Workerupdate::PriceList() {
  switch (ID) {
    case 1:
      return &Record().Worker1;
    case 2:
      return &Record().Worker2;
    case 3:
      return &Record().Worker3;
    default:
      return nullptr;
  }
}

int* Workerupdate::SlotSpeed() {
  switch (ID) {
    case 1:
      return &Record().AiAssistan_Speed1;
    case 2:
      return &Record().AiAssistan_Speed2;
    case 3:
      return &Record().AiAssistan_Speed3;
    default:
      return nullptr;
  }
}

float* Workerupdate::SlotPause() {
  switch (ID) {
    case 1:
      return &Record().AiAssistan_WaitTime1;
    case 2:
      return &Record().AiAssistan_WaitTime2;
    case 3:
      return &Record().AiAssistan_WaitTime3;
    default:
      return nullptr;
  }
}

static PriceList ListOf(int id) {
  return id == 1 ? PriceList::Worker1 : (id == 2 ? PriceList::Worker2 : PriceList::Worker3);
}

Workerupdate::~Workerupdate() {
  Forget(this);
}

void Workerupdate::OnEnable() {
  Read_Slot_Level();
  if (std::find(Shown().begin(), Shown().end(), this) == Shown().end()) Shown().push_back(this);
}

void Workerupdate::OnDisable() {
  // A hidden station reads the slot again when it is shown.
  Forget(this);
}

void Workerupdate::Read_Slot_Level() {
  int done = PlayerPrefs::GetInt(PrefKeys::WorkerLvL(ID));
  if (done < 0 || done > kLevels) {
    // A damaged count: below 0 starts again at level 1, above the top stays at the top.
    Log::Warning("upgrade station ", ID, ": stored level count ", done, " out of range");
    done = done < 0 ? 0 : kLevels;
  }
  if (HasSlot()) {
    // Levels the assistant already has were bought: a save from when both maps' stations counted
    // on their own can hold a count below them, and selling them again would raise nothing.
    const int speed = std::clamp(*SlotSpeed(), GameDataDefaults::kAiAssistanSpeedFirst,
                                 GameDataDefaults::kAiAssistanSpeedTop);
    const int had = (speed - GameDataDefaults::kAiAssistanSpeedFirst) / kSpeedPerLevel;
    if (had > done) {
      Log::Warning("upgrade station ", ID, ": stored level count ", done, " below the ", had,
                   " levels its assistant has; counting ", had);
      done = had;
      PlayerPrefs::SetInt(PrefKeys::WorkerLvL(ID), done);
    }
  }
  Level_no = done + 1;
  if (Level_no <= kLevels && HasSlot()) Level_Prize = Record().PriceAt(ListOf(ID), Level_no);
}

void Workerupdate::Tell_Other_Stations() {
  const std::vector<Workerupdate*> shown = Shown();
  for (Workerupdate* other : shown) {
    if (other == this || other->ID != ID || &other->scene() != &scene()) continue;
    other->Read_Slot_Level();
    other->Worker_updateData();
  }
}

void Workerupdate::Start() {
  Worker_updateData();
}

void Workerupdate::Worker_updateData() {
  if (HasSlot() && assisten) {
    if (auto* ai = assisten->GetComponent<Ai_Assesten>()) {
      ai->Speed = static_cast<float>(*SlotSpeed());
      ai->WaitTime = *SlotPause();
    }
  }
  Check_Current_Level();
}

void Workerupdate::Check_Current_Level() {
  if (Level_no <= kLevels) {
    if (Lvl_Text) Lvl_Text->SetKey(kLevelCaption, {std::to_string(Level_no)});
    if (Prize_Level_text) Prize_Level_text->SetText("$" + std::to_string(Level_Prize));
  } else {
    if (Prize_Level_text) Prize_Level_text->SetKey(kTopCaption);
    if (Lvl_Text) Lvl_Text->SetText("");
  }
}

void Workerupdate::Save() {
  if (SaveAndLoad::instance) SaveAndLoad::instance->SaveData();
}

void Workerupdate::Prize_SetData() {
  Check_Current_Level();
  if (Level_no <= kLevels && HasSlot()) Record().SetPriceAt(ListOf(ID), Level_no, Level_Prize);
  Save();
  Tell_Other_Stations();
}

void Workerupdate::Stopparticle() {
  if (Up_particle) Up_particle->Stop();
}

void Workerupdate::UpDate_Worker() {
  Check_Current_Level();
  if (Level_Prize <= 0) {
    PlayerPrefs::SetInt(PrefKeys::WorkerLvL(ID), Level_no);
    const int done = PlayerPrefs::GetInt(PrefKeys::WorkerLvL(ID));
    // Past every level already (a damaged save): no next level, and no wrap to a negative one.
    Level_no = done < INT_MAX ? done + 1 : done;
    if (Particle_Up) Particle_Up->Stop();
    if (Level_no <= kLevels) {
      if (HasSlot()) Level_Prize = Record().PriceAt(ListOf(ID), Level_no);
      if (Up_particle) Up_particle->Play();
      Invoke([this] { Stopparticle(); }, kParticleSeconds);
    }
  }
  Check_Current_Level();
  Worker_updateData();
  Tell_Other_Stations();
}

Routine Workerupdate::MoneyGive(Transform* StartPoint, PlayerData* Player,
                                const std::vector<Transform*>* Path_List) {
  const int P = Level_no <= kLevels && HasSlot() ? Level_Prize : 0;
  const NotePlan plan = PaymentPass::Plan(P, Note_Tiers);
  int M = plan.count;
  price = plan.value;
  const int money = PaymentPass::PlayerMoney();
  if (P > 0 && money < P) {
    M = money >= kShortPurse ? money / kCoinsPerNoteWhenShort : money;
    price = M;
    Log::Debug("upgrade station ", ID, ": purse ", money, " below price ", P, ", notes of ", M);
  }
  const std::vector<GameObject*>& pool = PaymentPass::NotePool();
  for (std::size_t i = 0; i < pool.size(); ++i) {
    GameObject* note = pool[i];
    if (!Player || note->activeSelf()) continue;
    if (PaymentPass::PlayerMoney() <= 0) continue;
    Log::Debug("upgrade station ", ID, ": note slot ", i);
    if (M <= 0 || Player->IsMoving()) continue;
    if (!PaymentPass::SendNote(*note, StartPoint, Path_List ? *Path_List : std::vector<Transform*>{},
                               &gameObject()))
      continue;
    --M;
    if (GameManager::Instance) GameManager::Instance->Vibration(0);
    co_await Wait(PaymentPass::kNoteInterval);
  }
  Save();
}

void Workerupdate::Minus_Prize() {
  if (Level_no > kLevels || !HasSlot()) {
    // Past the top (or no slot): nothing left to pay for.
    Check_Current_Level();
    return;
  }
  const int taken = PaymentPass::ChargeNote(price);
  if (taken > 0) {
    Level_Prize -= taken;
    Prize_SetData();
  }
  if (Level_Prize <= 0) {
    // Never past the top, whatever the record held before.
    *SlotSpeed() = std::min(*SlotSpeed() + kSpeedPerLevel, GameDataDefaults::kAiAssistanSpeedTop);
    *SlotPause() = std::max(*SlotPause() - kPausePerLevel, GameDataDefaults::kAiAssistanWaitTimeTop);
    UpDate_Worker();
    transform().SetLocalScale(Vector3::One() * kPulseScale);
  }
  Check_Current_Level();
  Save();
  if (GameManager::Instance) GameManager::Instance->Vibration(0);
}

void Workerupdate::Scale_Do() {
  Scaleb = Tween::Scale(transform(), Vector3::One() * kPulseScale, kPulseSeconds)
               .SetEase(Ease::Linear)
               .SetLoops(kPulseLoops, LoopType::Yoyo);
  Log::Debug("Call_ON", gameObject().name());
}

void Workerupdate::Scale_End() {
  Scaleb.Kill();
  transform().SetLocalScale(Vector3::One() * kRestScale);
  Log::Debug("Call_Done", gameObject().name());
}
