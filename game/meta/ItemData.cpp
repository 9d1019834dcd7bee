/*
 * Turns a player standing on a pickup into an offer popup and carries out the choice made there.
 * The station handler calls Open_ui, the action button leads to Watch_Ad, and both that and the
 * close button end in close_ui. Open_ui switches the trigger off and oncoll brings it back after a
 * delay. m_visitor and m_heldFor remember who opened and closed the popup, so it does not reopen
 * under a player who has not moved off.
 */
#include "game/meta/ItemData.h"
#include "game/core/GameCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/meta/Free_Gift.h"
#include "game/meta/MaxADManager.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "services/SDKManager.h"

namespace {

void RouterReward() {
  // The router is looked up when the reward arrives, not when the advert is requested.
  if (MaxADManager::instance) MaxADManager::instance->GetReward();
}

}  // namespace

void ItemData::Install() {
  PlayerData::StationHandler handler;
  // The handler captures nothing and finds the offer through the station's collider, so the same
  // one serves each pickup with the tag.
  handler.stay = [](PlayerData& player, Collider& station) {
    auto* offer = station.gameObject().GetComponent<ItemData>();
    if (!offer) return;
    // A player without a mover counts as standing still.
    const bool moving = player.Playermove && player.Playermove->Is_moving;
    if (!moving && !offer->Is_OpenUi && !offer->m_heldFor) {
      // Recorded before opening, because close_ui later copies it into m_heldFor.
      offer->m_visitor = &player;
      offer->Open_ui();
    }
  };
  handler.exit = [](PlayerData& player, Collider& station) {
    auto* offer = station.gameObject().GetComponent<ItemData>();
    if (offer && offer->m_heldFor == &player) offer->m_heldFor = nullptr;
  };
  PlayerData::RegisterStation(kTag, handler);
}

void ItemData::Awake() {
  Install();
  if (!colliders) colliders = gameObject().GetComponent<Collider>();
}

void ItemData::OnEnable() {
  // Put out again (at a new spot, after being hidden without any trigger exit): anyone may open it.
  m_heldFor = nullptr;
}

GameData* ItemData::Record() const {
  return GameCalls::Record(Data);
}

bool ItemData::IsOffer() const {
  const int kind = static_cast<int>(CurrentObject);
  return kind >= 1 && kind <= 4;
}

// Returns the address inside the record, so Watch_Ad can lower the count in place. Null means no
// record or no offer kind.
int* ItemData::FreeUsesField() const {
  GameData* data = Record();
  if (!data) return nullptr;
  switch (CurrentObject) {
    case Objectname::Infinity:
      return &data->Player_Stack;
    case Objectname::Speed:
      return &data->Player_Speed;
    case Objectname::DoubleMoney:
      return &data->Double_Money;
    case Objectname::Pigibank:
      return &data->Free_Cash;
    default:
      return nullptr;
  }
}

int ItemData::FreeUses() const {
  const int* uses = FreeUsesField();
  return uses ? *uses : 0;
}

void ItemData::SetButtonClickable(bool clickable) {
  if (!Button) return;
  // The member named Button hides the class of that name, hence the leading colons.
  if (auto* b = Button->GetComponent<::Button>()) b->SetInteractable(clickable);
}

void ItemData::SetCollider(bool enabled) {
  if (colliders) colliders->SetEnabled(enabled);
}

void ItemData::Open_ui() {
  SetCollider(false);
  if (!IsOffer()) return;
  // Watch_Ad leaves the button unclickable, so it has to be enabled again on each opening.
  SetButtonClickable(true);
  Open_ui(popup, Object);
  if (Button) {
    // With 1 free use left child 0 is shown; with 0 left child 1 is shown.
    const bool advert = FreeUses() <= 0;
    Transform& faces = Button->transform();
    if (faces.ChildCount() > 0) faces.GetChild(0)->gameObject().SetActive(!advert);
    if (faces.ChildCount() > 1) faces.GetChild(1)->gameObject().SetActive(advert);
  }
}

void ItemData::Open_ui(GameObject* Ui, GameObject* Objec) {
  if (Gift) GameCalls::Show(Gift->Canvs_Joystick, false);
  if (GameManager* gm = GameManager::Instance) {
    gm->IS_Game_Start = false;
    // The free-coin button reads this state too: its countdown stands still while the screen is
    // Full.
    gm->Screen_ui = ScreenUi::Full;
  }
  Is_OpenUi = true;
  if (Ui) {
    // The popup grows from 0.9 to 1.1 and then settles at 1.0, in two tweens of 0.4 s.
    Ui->transform().SetLocalScale(Vector3::One() * 0.9f);
    Ui->SetActive(true);
    if (auto* group = Ui->GetComponent<CanvasGroup>()) UiTween::Fade(*group, 1, 0.3f);
  }
  GameCalls::Show(Objec, true);
  if (Ui) {
    Transform& t = Ui->transform();
    // The capture refers to the popup's transform, which is used again after this function has
    // returned, so the popup must still exist when the first tween ends.
    Tween::Scale(t, 1.1f, 0.4f).SetEase(Ease::Linear).OnComplete([&t] {
      Tween::Scale(t, 1.0f, 0.4f).SetEase(Ease::OutBounce);
    });
  }
}

void ItemData::Watch_Ad(int id) {
  int* uses = FreeUsesField();
  // Read before anything is granted, so the last free use still counts: a stored 1 takes the free
  // path, drops to 0 and is saved, and the next opening shows the advert face.
  const bool free = uses && *uses >= 1;
  if (IsOffer()) {
    if (free && CurrentObject != Objectname::Pigibank) {
      if (Gift) Gift->Call_MethodAd(Time_value, ID);
      *uses -= 1;
      if (SaveAndLoad::instance) SaveAndLoad::instance->SaveData();
      Log::Info("1");
    } else if (free) {
      // The piggy bank's free path grants the coins and still plays an advert; its free cash
      // is never used up.
      if (Gift) Gift->Call_MethodAd(Time_value, ID);
      Log::Info("1");
      SDKManager::Instance().ShowReward(RouterReward, nullptr);
    } else {
      // The number, the duration and the pending flag are set before the advert is requested, so
      // they are in place when RouterReward calls GetReward.
      if (MaxADManager* router = MaxADManager::instance) {
        router->Count_Id = ID;
        router->Gift_Time = Time_value;
      }
      PlayerPrefs::SetInt(PrefKeys::AD_Type, PrefKeys::kPending);
      Log::Info("2");
      if (id == 1)
        SDKManager::Instance().ShowReward(RouterReward, nullptr);
      else
        SDKManager::Instance().ShowHidenVideo(nullptr, nullptr);
    }
    close_ui();
  }
  SetButtonClickable(false);
  // The 0.5 s delay outlasts the 0.3 s closing tween, so the popup's clean-up runs before the
  // pickup is deactivated.
  Invoke([this] { Close_Object(); }, kCloseObjectDelay);
}

void ItemData::close_ui() {
  Log::Info("close_ui");
  m_heldFor = m_visitor;
  if (IsOffer()) Close_ui(popup, Object);
  Invoke([this] { oncoll(); }, kColliderBackDelay);
}

void ItemData::Close_ui(GameObject* Ui, GameObject* Objec) {
  // Shared by both ways of closing: run at once without a popup, otherwise when the shrink ends.
  // Is_OpenUi stays true until then, which keeps the stay handler from opening the popup again
  // mid-animation.
  auto done = [this, Ui, Objec] {
    GameCalls::Show(Objec, false);
    GameCalls::Show(Ui, false);
    if (GameManager* gm = GameManager::Instance) gm->Screen_ui = ScreenUi::Empty;
    Is_OpenUi = false;
    if (Gift) GameCalls::Show(Gift->Canvs_Joystick, true);
    if (GameManager* gm = GameManager::Instance) gm->IS_Game_Start = true;
  };
  if (!Ui) {
    done();
    return;
  }
  Tween::Scale(Ui->transform(), 0.9f, 0.3f).SetEase(Ease::InBounce).OnComplete(done);
  if (auto* group = Ui->GetComponent<CanvasGroup>()) UiTween::Fade(*group, 1, 0.3f);
}

void ItemData::Close_Object() {
  gameObject().SetActive(false);
  SDKManager::Instance().ShowBanner("0");
}

void ItemData::oncoll() {
  SetCollider(true);
  // The player who closed the popup gets it again only after stepping off the pickup; one who walked
  // away while the trigger was off has already left (no exit comes for a trigger that was off).
  if (m_heldFor && colliders && !Touches(*m_heldFor)) m_heldFor = nullptr;
}

bool ItemData::Touches(const PlayerData& player) const {
  // Without a collider on the player the answer is false, and oncoll then drops the hold.
  const Collider* body = player.gameObject().GetComponent<Collider>();
  if (!body || !colliders) return false;
  // Compares bounding boxes, so overlapping boxes count as touching even where the shapes inside
  // them do not meet.
  return colliders->bounds().Intersects(body->bounds());
}
