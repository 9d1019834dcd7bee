/*
 * Runs two independent mechanisms: a routine that places and hides the pickups, and two countdown
 * slots driven by Update. Call_MethodAd applies a power-up's effect first and then has Start_Timer
 * find a slot for it. When a slot runs out, Update passes the number stored in that slot to
 * Stop_Timer, which reverses the effect. The placement routine ends each cycle by starting its
 * successor.
 */
#include "game/meta/Free_Gift.h"
#include "game/core/GameCalls.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/Purse.h"
#include "game/core/SaveAndLoad.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"

GameData* Free_Gift::Record() const {
  return GameCalls::Record(Data);
}

void Free_Gift::SaveRecord() {
  if (SaveAndLoad::instance) SaveAndLoad::instance->SaveData();
}

void Free_Gift::Start() {
  // A Player assigned beforehand is kept; the lookup only fills an empty pointer.
  if (!Player && GameManager::Instance && GameManager::Instance->Player)
    Player = GameManager::Instance->Player->GetComponent<PlayerData>();
  StartRoutine(PlaceItem(true));
}

void Free_Gift::Set_Pos() {
  // Rebuilt for each placement, because PlaceItem erases a used spot and points may have been
  // switched on or off since.
  My_pos.clear();
  for (Transform* p : Spwne_Pos)
    if (p && p->gameObject().activeInHierarchy()) My_pos.push_back(p);
}

Routine Free_Gift::PlaceItem(bool IS_Check) {
  // Only the first cycle has this delay. Later ones are started with false, so they repeat after
  // 240 s shown plus 5 s hidden, 245 s in all.
  if (IS_Check) co_await Wait(kFirstWait);
  // Its own source, seeded from the tick: placing pickups leaves the scene's random sequence (which
  // the customer loop replays from) untouched.
  m_random.Seed(kPlaceSeed + static_cast<std::uint64_t>(scene().tick()));
  Set_Pos();
  // At most two pickups are placed. With a single active point the first pickup takes it, the list
  // becomes empty, and the second pass logs the warning and stops.
  for (size_t i = 0; i < Spwne_Item.size() && i < 2; ++i) {
    if (My_pos.empty()) {
      Log::Warning("timed gift: no active spawn point left for pickup ", i);
      break;
    }
    const int pick = m_random.Range(0, static_cast<int>(My_pos.size()));
    if (GameObject* item = Spwne_Item[i]) {
      item->transform().SetPosition(My_pos[static_cast<size_t>(pick)]->Position());
      item->SetActive(true);
    }
    // Only the first pickup's spot leaves the list: the second is drawn from the rest.
    if (i == 0) My_pos.erase(My_pos.begin() + pick);
  }
  co_await Wait(kShownSeconds);
  for (GameObject* item : Spwne_Item)
    if (item) item->SetActive(false);
  co_await Wait(kHiddenSeconds);
  // The new routine reseeds from the current tick and rereads the active points, so each cycle
  // draws its own spots.
  StartRoutine(PlaceItem(false));
}

void Free_Gift::SetHover(bool on) {
  Player_Movment* mover = Player ? Player->Playermove : nullptr;
  // Falls back to a component lookup when the player's own link to its mover is not set.
  if (!mover && Player) mover = Player->gameObject().GetComponent<Player_Movment>();
  if (!mover) return;
  if (mover->HowerCarft) mover->HowerCarft->SetActive(on);
  mover->Is_Speed_Increse = on;
}

void Free_Gift::Call_MethodAd(float Timer, int Count) {
  switch (Count) {
    case kInfinity:
      if (Player) Player->Infiity_Call();
      Start_Timer(Timer, kInfinity);
      break;
    case kSpeed:
      SetHover(true);
      Start_Timer(Timer, kSpeed);
      break;
    case kDoubleMoney:
      // The limit is checked before doubling: 3 still becomes 6, while 4 or more stays as it is
      // and the call goes on to the timer.
      if (GameData* data = Record(); data && data->ExtraMony <= 3) data->ExtraMony *= 2;
      Start_Timer(Timer, kDoubleMoney);
      break;
    case kPiggyBank:
      // Straight into the record: no coin-text refresh and no mission event.
      if (GameData* data = Record()) data->Money = Purse::Added(data->Money, kPiggyBankCoins);
      // No timer follows for the coins, so the new balance is saved here.
      SaveRecord();
      break;
    default:
      break;
  }
}

void Free_Gift::Claim(int slot, float Time_value, int count) {
  GameObject* fill = slot == 1 ? Fill1 : Fill2;
  Image* icon = slot == 1 ? Time1Img : Time2Img;
  const std::vector<std::string>& sprites = slot == 1 ? Time1Sprite : Time2Sprite;
  if (fill) fill->SetActive(true);
  (slot == 1 ? timeRemaining1 : timeRemaining2) = Time_value;
  (slot == 1 ? Count1 : Count2) = count;
  (slot == 1 ? timerIsRunning1 : timerIsRunning2) = true;
  // The countdown is already running at this point; a missing icon only skips the sprite and the
  // pulse.
  if (!icon) return;
  // The power-up number is the index itself, so number 3 needs a list of at least four entries. A
  // shorter list leaves the previous sprite in place.
  if (count >= 0 && static_cast<size_t>(count) < sprites.size())
    icon->SetSprite(sprites[static_cast<size_t>(count)]);
  Tween& pulse = slot == 1 ? Time1Tween : Time2Tween;
  // The old endless pulse must end before a new one starts, or both would drive the same scale.
  pulse.Kill();
  pulse = Tween::Scale(icon->transform(), 0.9f, 0.8f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

// A repeat grant restarts the countdown instead of adding to it: with speed in slot 1 at 20 s,
// another 60 s grant sets it to 60, not 80.
void Free_Gift::Start_Timer(float Time_value, int count) {
  if (!timerIsRunning1) {
    Claim(1, Time_value, count);
  } else if (Count1 == count) {
    timeRemaining1 = Time_value;
  } else if (!timerIsRunning2) {
    Claim(2, Time_value, count);
  } else if (count == Count2) {
    timeRemaining2 = Time_value;
  }
  // Both slots busy with other power-ups: the one just granted stays on with no timer.
}

void Free_Gift::Update() {
  const float dt = Time::deltaTime();
  if (timerIsRunning1) {
    // Expiry is handled one frame after the time runs out: 0.01 s left minus a 0.016 s frame gives
    // -0.006, shown as 00:00, and the next Update takes the else branch.
    if (timeRemaining1 > 0) {
      timeRemaining1 -= dt;
      DisplayTime(timeRemaining1);
    } else {
      timeRemaining1 = 0;
      timerIsRunning1 = false;
      DisplayTime(timeRemaining1);
      if (Fill1) Fill1->SetActive(false);
      Time1Tween.Kill();
      // The pulse can be killed at any point of its swing, so the icon's scale is put back to full
      // size by hand.
      if (Time1Img) Time1Img->transform().SetLocalScale(Vector3::One());
      Stop_Timer(Count1);
    }
  }
  if (timerIsRunning2) {
    if (timeRemaining2 > 0) {
      timeRemaining2 -= dt;
      DisplayTime2(timeRemaining2);
    } else {
      timeRemaining2 = 0;
      timerIsRunning2 = false;
      DisplayTime2(timeRemaining2);
      if (Fill2) Fill2->SetActive(false);
      Time2Tween.Kill();
      Time2Tween = Tween();
      if (Time2Img) Time2Img->transform().SetLocalScale(Vector3::One());
      // Count2 keeps its value after the slot is released, so it still names the power-up to take
      // back.
      Stop_Timer(Count2);
    }
  }
}

void Free_Gift::Stop_Timer(int count) {
  switch (count) {
    case kInfinity:
      if (Player) Player->After_Infinity();
      break;
    case kSpeed:
    case kPiggyBank:
      SetHover(false);
      break;
    case kDoubleMoney:
      if (GameData* data = Record()) data->ExtraMony /= 2;
      SaveRecord();
      break;
    default:
      break;
  }
}

std::string Free_Gift::FormatTime(float seconds) {
  // The last frame of a slot can dip a hair below zero; the text never shows a negative time.
  const float t = seconds > 0 ? seconds : 0;
  // Both parts round down: 125.7 s gives 2 minutes and 5.7 left over, shown as "02:05".
  const int minutes = static_cast<int>(std::floor(t / 60));
  const int secs = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
  return text;
}

void Free_Gift::DisplayTime(float timeToDisplay) {
  Timer_String1 = FormatTime(timeToDisplay);
  if (Timer_Text1) Timer_Text1->SetText(Timer_String1);
}

void Free_Gift::DisplayTime2(float timeToDisplay) {
  Timer_String2 = FormatTime(timeToDisplay);
  if (Timer_Text2) Timer_Text2->SetText(Timer_String2);
}
