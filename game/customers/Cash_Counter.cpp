/*
 * Moves owners through the checkout queue, lays their payment on the table as notes and flies the
 * pile to the player. Owners enter from the trigger zone or through CustomerHooks; the head's
 * arrival starts Money_move, which waits for IsCasher, lays the notes, sends the payer home and
 * moves the rest up. MOveCash_Player takes the pile once Is_CashOn clears. These routines overlap
 * in time and keep out of each other's way through m_asked, m_paying, Is_CashOn and m_collecting.
 * Laying and collecting both pick their flying notes from the same PaymentPass pool by index.
 */
#include "game/customers/Cash_Counter.h"
#include "game/core/GameCalls.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/customers/Charecter_Handle.h"
#include "game/customers/CustomerHooks.h"
#include "game/objects/Object_Disable.h"
#include "game/objects/PaymentPass.h"
#include "game/player/PlayerData.h"

Cash_Counter* Cash_Counter::Instance = nullptr;

namespace {
constexpr int kVibeNote = 0;
// A laid note: up over its place, then turned and set down on it.
constexpr float kRaise = 2.0f;
constexpr float kRaiseSeconds = 0.25f;
constexpr float kTurnSeconds = 0.25f;
// Raise plus set takes 0.25 + 0.2 = 0.45 s, just under kLaySeconds (0.46), so a note has landed
// before the next one starts.
constexpr float kSetSeconds = 0.2f;
// On a full pile the note drops onto the top one and is gone.
constexpr float kFullRaise = 0.5f;
constexpr float kFullRaiseSeconds = 0.12f;
constexpr float kFullTurnSeconds = 1.0f;
constexpr float kFullSetSeconds = 0.12f;
// Pause between the payer setting off and the queue moving up.
constexpr float kHeadLeaves = 0.1f;
constexpr float kCollectEach = 0.01f;

Charecter_Handle* OwnerOf(Transform* t) {
  return t ? t->gameObject().GetComponent<Charecter_Handle>() : nullptr;
}

/// Hides a flown note as checkout notes go (0.13 s after it lands).
void Dispose(GameObject& note) {
  if (auto* flight = note.GetComponent<Object_Disable>())
    flight->Money_Diable();
  else
    note.SetActive(false);
}
}  // namespace

Cash_Counter::~Cash_Counter() {
  // A newer counter may have taken Instance over in its Awake; destroying the older one must not
  // clear it.
  if (Instance == this) Instance = nullptr;
}

void Cash_Counter::Awake() {
  Instance = this;
  InstallHooks();
}

// The hooks capture nothing and look Instance up on each call, so they may outlive the counter.
// Without one, Ad_CharecterLine reports false and the point lookups give nullptr.
void Cash_Counter::InstallHooks() {
  CustomerHooks& hooks = CustomerHooks::Get();
  hooks.Ad_CharecterLine = [](Charecter_Handle& owner) {
    return Instance && Instance->Ad_CharecterLine(owner);
  };
  hooks.Target_Set = [](Charecter_Handle& owner) {
    return Instance ? Instance->Target_Set(owner.transform()) : nullptr;
  };
  hooks.ReTarget_Set = [](Charecter_Handle& owner) {
    return Instance ? Instance->ReTarget_Set(owner.transform()) : nullptr;
  };
  hooks.Table_Point = []() { return Instance ? Instance->Table_Point : nullptr; };
  hooks.Money_move = [](Charecter_Handle& /*owner*/, int vip) {
    if (Instance) Instance->StartRoutine(Instance->Money_move(vip));
  };
}

GameData* Cash_Counter::Record() const {
  return GameCalls::Record(Data);
}

Charecter_Handle* Cash_Counter::Head() const {
  return LineCharecter.empty() ? nullptr : OwnerOf(LineCharecter.front());
}

bool Cash_Counter::Queued(const Transform& t) const {
  return std::find(LineCharecter.begin(), LineCharecter.end(), &t) != LineCharecter.end();
}

// The tag test makes this double as the check whether the player, not the hired cashier, is the
// one serving; Money_move relies on that.
Transform* Cash_Counter::NotePointOf(GameObject* who) {
  if (!who || who->tag() != "Player") return nullptr;
  const PlayerData* player = who->GetComponent<PlayerData>();
  return player ? player->MoneyPoint : nullptr;
}

// Zone -----------------------------------------------------------------------------------------------

void Cash_Counter::OnTriggerStay(Collider& other) {
  GameObject& obj = other.gameObject();
  const std::string& tag = obj.tag();
  if (tag == "Player") {
    const PlayerData* player = obj.GetComponent<PlayerData>();
    // This runs repeatedly while the player stays inside. IS_Move lets one stop at the till count
    // once, and a player still walking through is not counted until it stands.
    if (IS_Move || (player && player->IsMoving())) return;
    IsCasher = true;
    // The first to serve takes Chasher_Object; a player who finds someone else there goes to
    // Player_object instead.
    if (!Chasher_Object)
      Chasher_Object = &obj.transform();
    else if (Chasher_Object != &obj.transform())
      Player_object = &obj;
    // With nobody queued no payment will end and start the collection, so it starts here.
    // Otherwise the end of Money_move decides.
    if (LineCharecter.empty() && CashCount >= 1) {
      Is_CashOn = false;
      StartRoutine(MOveCash_Player(NotePointOf(&obj), kCollectDelay));
    }
    IS_Move = true;
  } else if (tag == "Casher") {
    // The cashier takes the slot even from the player. The player's later exit then no longer
    // matches Chasher_Object, so IsCasher stays set.
    IsCasher = true;
    Chasher_Object = &obj.transform();
  } else if (tag == "Char") {
    Owner_InZone(other);
  }
}

void Cash_Counter::Owner_InZone(Collider& other) {
  GameObject& obj = other.gameObject();
  if (obj.tag() != "Char") return;
  Charecter_Handle* owner = obj.GetComponent<Charecter_Handle>();
  // The collider may sit on a child of the owner; only the direct parent is tried.
  if (!owner && obj.transform().Parent())
    owner = obj.transform().Parent()->gameObject().GetComponent<Charecter_Handle>();
  // A queued owner keeps the state Cash_counter, so without the Queued test it would ask for a
  // place again on each trigger call. One turned away is in state Home and fails the state test.
  if (owner && owner->charecterState == Charecter_Stat::Cash_counter && !Queued(owner->transform()))
    owner->CharecterMoveCash();
}

void Cash_Counter_Lane::OnTriggerStay(Collider& other) {
  Cash_Counter* counter = Counter ? Counter : Cash_Counter::Instance;
  if (counter) counter->Owner_InZone(other);
}

void Cash_Counter::OnTriggerExit(Collider& other) {
  GameObject& obj = other.gameObject();
  if (obj.tag() != "Player") return;
  const PlayerData* player = obj.GetComponent<PlayerData>();
  // An exit reported while the player stands still is ignored and leaves it counted at the till.
  if (!player || !player->IsMoving()) return;
  IS_Move = false;
  if (Chasher_Object == &obj.transform()) {
    IsCasher = false;
    Chasher_Object = nullptr;
  } else {
    Player_object = nullptr;
  }
}

// Queue ----------------------------------------------------------------------------------------------

bool Cash_Counter::Ad_CharecterLine(Charecter_Handle& Charecter) {
  // Owners that went back to their pool or set off home will never pay; holding their places would
  // turn every later owner away.
  std::erase_if(LineCharecter, [](Transform* t) {
    const Charecter_Handle* o = OwnerOf(t);
    return !o || !o->gameObject().activeInHierarchy() || o->charecterState == Charecter_Stat::Home;
  });
  bool queued = Queued(Charecter.transform());
  // With 3 queue points and 3 owners waiting, a fourth is sent home and false is returned.
  if (!queued && LineCharecter.size() >= Line_Point.size()) {
    Charecter.CharecterMove_Home();
  } else if (!queued) {
    LineCharecter.push_back(&Charecter.transform());
    queued = true;
  }
  // Done even when the newcomer was turned away or already queued, since the clean-up above may
  // have brought a new owner to the front.
  if (Charecter_Handle* head = Head()) head->IS_Cash_Final = true;
  return queued;
}

void Cash_Counter::Leave_CharecterLine(Charecter_Handle& Charecter) {
  auto it = std::find(LineCharecter.begin(), LineCharecter.end(), &Charecter.transform());
  // An owner's way out calls this several times (going home, hiding, OnDisable); the repeats find
  // no place and end here.
  if (it == LineCharecter.end()) return;
  LineCharecter.erase(it);
  Charecter.IS_Cash_Final = false;
  // Money_move calls Reset_Position itself after the last note; moving up now would bring the next
  // owner to the till in the middle of a payment.
  if (m_paying == &Charecter) return;
  // A payment still waiting for it is void; the new head asks for its own.
  if (m_asked == &Charecter.transform()) m_asked = nullptr;
  Reset_Position();
}

// Drops the place without moving anyone up, which Money_move does later.
void Cash_Counter::Forget(const Transform& t) {
  std::erase(LineCharecter, &t);
}

Transform* Cash_Counter::Target_Set(const Transform& t) const {
  auto it = std::find(LineCharecter.begin(), LineCharecter.end(), &t);
  if (it == LineCharecter.end()) return nullptr;
  const auto place = static_cast<std::size_t>(it - LineCharecter.begin());
  return place < Line_Point.size() ? Line_Point[place] : nullptr;
}

Transform* Cash_Counter::ReTarget_Set(const Transform& t) const {
  return Target_Set(t);
}

void Cash_Counter::Reset_Position() {
  if (LineCharecter.size() >= Line_Point.size()) return;
  // Marked before it walks, because the owner's Update pays on arrival only when this flag is set.
  if (Charecter_Handle* head = Head()) head->IS_Cash_Final = true;
  // Copied: an owner moving up may change the queue through the hooks.
  const std::vector<Transform*> queue = LineCharecter;
  for (Transform* t : queue)
    if (Charecter_Handle* owner = OwnerOf(t)) owner->Re_CharecterMoveCash();
}

// Paying and collecting --------------------------------------------------------------------------------

void Cash_Counter::LayNote(GameObject& note, Transform* from) {
  if (from) note.transform().SetPosition(from->Position());
  note.SetActive(true);
  Transform& n = note.transform();
  // CashCount is the index of the next free place: with 10 places, a count of 4 uses Cash[4],
  // while 10 or more reuses the top one. Cash must not be empty, which Money_move checks before
  // calling.
  const bool room = CashCount < static_cast<int>(Cash.size());
  GameObject* place = room ? Cash[static_cast<std::size_t>(CashCount)] : Cash.back();
  Transform& at = place->transform();
  n.SetLocalScale(at.LossyScale());
  GameObject* shown = room ? place : nullptr;
  const float raise = room ? kRaise : kFullRaise;
  const float raiseSeconds = room ? kRaiseSeconds : kFullRaiseSeconds;
  const float turnSeconds = room ? kTurnSeconds : kFullTurnSeconds;
  const float setSeconds = room ? kSetSeconds : kFullSetSeconds;
  // The note rises first, then turns and drops at the same time. The callbacks hold references, so
  // the note and its place must outlive the tweens.
  Tween::MoveY(n, at.Position().y + raise, raiseSeconds)
      .SetEase(Ease::OutCirc)
      .OnComplete([&n, &at, &note, shown, turnSeconds, setSeconds] {
        Tween::Rotate(n, at.Rotation(), turnSeconds).SetEase(Ease::OutCirc);
        Tween::Move(n, at.Position(), setSeconds).SetEase(Ease::OutFlash).OnComplete([&note, shown] {
          // The fixed place on the table appears as the flying note lands, which frees the pool
          // note for reuse.
          if (shown) shown->SetActive(true);
          Dispose(note);
        });
      });
}

Routine Cash_Counter::Money_move(int M) {
  // The head that asked; it may walk off before anyone serves, and then the next head asks anew.
  const Transform* asked = LineCharecter.empty() ? nullptr : LineCharecter.front();
  // The same head asking again while its first request is pending would pay twice. A call with an
  // empty queue has no owner to compare and goes on.
  if (asked && asked == m_asked) co_return;
  m_asked = asked;
  co_await Until([this] { return IsCasher; });
  // The wait has no time limit, so the queue may have changed meanwhile. The mark is cleared only
  // if it is still this request's, or a newer head's request would lose its own.
  if (asked && (m_asked != asked || LineCharecter.empty() || LineCharecter.front() != asked)) {
    if (m_asked == asked) m_asked = nullptr;
    co_return;
  }
  // Holds back collections until laying ends.
  Is_CashOn = true;
  Charecter_Handle* head = Head();
  m_paying = head;
  Transform* from = head ? (head->Money_Point ? head->Money_Point : &head->transform()) : nullptr;
  const GameData* data = Record();
  const int extra = data ? data->ExtraMony : 0;
  // With an extra-income value of 3, a normal owner lays 3 notes (15 coins) and a VIP 5 (25
  // coins).
  ExtraMony = M == 1 ? extra + kVipExtraNotes : extra;

  const std::vector<GameObject*>& pool = PaymentPass::NotePool();
  for (int i = 0; i < ExtraMony; ++i) {
    if (!Cash.empty() && static_cast<std::size_t>(i) < pool.size() && pool[static_cast<std::size_t>(i)])
      LayNote(*pool[static_cast<std::size_t>(i)], from);
    co_await Wait(kLaySeconds);
    // Raised only after the wait, because LayNote reads it as the current place. A note with no
    // pool object still counts, just without a flight.
    ++CashCount;
    Table_Money = kNoteValue * CashCount;
  }

  if (head) Log::Debug("Cash_Counter: ", head->gameObject().name(), " paid ", ExtraMony, " notes");
  // An owner that left while paying has given up its place already; one back in its pool must not
  // be sent walking again.
  if (head && Queued(head->transform())) head->CharecterMove_Home();
  if (head) Forget(head->transform());
  // Cleared only after the owner was sent home: Leave_CharecterLine checks it on that way and
  // would otherwise move the queue up before the pause.
  m_paying = nullptr;
  if (m_asked == asked) m_asked = nullptr;
  co_await Wait(kHeadLeaves);

  Reset_Position();
  const bool playerServes = NotePointOf(Chasher_Object ? &Chasher_Object->gameObject() : nullptr) != nullptr;
  // A player serving alone gets the pile only once the queue is empty; one standing beside the
  // cashier gets it after each payment. With just the cashier there is no note point, so the pile
  // stays.
  if ((LineCharecter.empty() && IsCasher) || Player_object) {
    Is_CashOn = false;
    Transform* to = playerServes ? NotePointOf(&Chasher_Object->gameObject()) : NotePointOf(Player_object);
    if (to) StartRoutine(MOveCash_Player(to, kCollectDelay));
  }
}

void Cash_Counter::Check_CashOut(int I) {
  StartRoutine(Money_move(I));
}

Routine Cash_Counter::MOveCash_Player(Transform* Pos, float WaitTime) {
  co_await Until([this] { return !Is_CashOn; });
  co_await Wait(WaitTime);
  // Checked after both waits, since another collection may have emptied the pile or started in the
  // meantime.
  if (CashCount <= 0 || !Pos || m_collecting) co_return;
  m_collecting = true;

  const std::vector<GameObject*>& pool = PaymentPass::NotePool();
  // Swaps each visible place for the pool note of the same index, at the same position and
  // rotation, so the pile seems to lift off the table.
  for (std::size_t j = 0; j < Cash.size() && j < pool.size(); ++j) {
    GameObject* place = Cash[j];
    GameObject* note = pool[j];
    if (!place || !note || !place->activeSelf()) continue;
    note->transform().SetPosition(place->transform().Position());
    note->transform().SetRotation(place->transform().Rotation());
    note->SetActive(true);
    place->SetActive(false);
    if (auto* flight = note->GetComponent<Object_Disable>()) flight->StartRoutine(flight->Move_moneyPlayer());
  }

  GameManager* gm = GameManager::Instance;
  // Fixed before the loop, as CashCount can grow during it: 12 notes pay 60 coins, and if 2 more
  // are laid meanwhile, 14 - 12 leaves 2.
  const int count = CashCount;
  for (int k = 0; k < count; ++k) {
    if (static_cast<std::size_t>(k) < pool.size() && pool[static_cast<std::size_t>(k)])
      if (auto* flight = pool[static_cast<std::size_t>(k)]->GetComponent<Object_Disable>())
        flight->Move_Cash_player(*Pos);
    GameCalls::Vibrate(kVibeNote);
    if (gm) gm->MoneyAdd(kNoteValue);
    co_await Wait(kCollectEach);
  }
  // Notes laid while this pile flew in stay for the next collection.
  CashCount = std::max(0, CashCount - count);
  // Released after the count is lowered, so the next collection cannot pay for the same notes.
  m_collecting = false;
  if (gm && gm->MoneyGet() >= kUpgradeHintMoney && PlayerPrefs::GetInt(PrefKeys::Demo_upgrade, 0) == 0)
    gm->UpDate_hire();
}
