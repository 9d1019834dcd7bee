// Tutorial. The introductions are chains of tweens ending in a typing routine; the guided steps
// are driven by the stations, which call Main_Demo (or Demo_Event) once the player did the step's
// thing and IS_Call says the step may end.
#include "game/meta/DemoGame.h"
#include "game/core/GameCalls.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/model/LineRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/meta/Target_UI.h"

namespace {

constexpr float kOwnerSlideX = -350;
constexpr float kPetCareSlideX = 350;

void SetInputGate(bool open) {
  if (auto* gm = GameManager::Instance) gm->IS_Game_Start = open;
}

/// Byte offsets where each UTF-8 character ends, so typing never splits a Chinese character.
std::vector<std::size_t> CharacterEnds(const std::string& s) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    i += len;
    // A broken sequence at the end is shown whole rather than read past.
    if (i > s.size()) i = s.size();
    ends.push_back(i);
  }
  return ends;
}

/// Slides an intro panel along x, then runs `then` (at once when the panel is missing).
void SlideX(GameObject* panel, float x, float seconds, std::function<void()> then) {
  if (!panel) {
    then();
    return;
  }
  Tween::LocalMoveX(panel->transform(), x, seconds).SetEase(Ease::Linear).OnComplete(std::move(then));
}

/// Shows a text box and scales it to full size, then runs `then`.
void PopIn(GameObject* box, float seconds, std::function<void()> then) {
  if (!box) {
    then();
    return;
  }
  box->SetActive(true);
  Tween::Scale(box->transform(), 1.0f, seconds).SetEase(Ease::Linear).OnComplete(std::move(then));
}

}  // namespace

void DemoGame::Configure(const DemoTexts& texts) {
  First_String = texts.First_String;
  Second_String = texts.Second_String;
  DelayTime = texts.DelayTime;
  Check_Dis = texts.Check_Dis;
  Step_Event.clear();
  for (const auto& s : texts.steps) Step_Event.push_back(s.event);
}

GameData* DemoGame::Record() const {
  return GameCalls::Record(Data);
}

bool DemoGame::Done() const {
  const GameData* d = Record();
  return d && d->IS_Demo;
}

void DemoGame::Start() {
  Invoke([this] { Demo_On(); }, kStartDelay);
  if (Line) Line->SetEnabled(false);
  for (GameObject* marker : DemoObject) GameCalls::Show(marker, false);
}

void DemoGame::Demo_On() {
  if (Done()) {
    gameObject().SetActive(false);
    return;
  }
  Set_Demo(0);
  SetInputGate(false);
}

void DemoGame::Set_Demo(int i) {
  const int gen = ++m_introGen;
  switch (i) {
    case 0:
      GameCalls::Show(Owener_Object, true);
      GameCalls::Show(Skip_Button1, true);
      SlideX(Owener_Object, kOwnerSlideX, kSlideSeconds, [this, gen] {
        if (gen != m_introGen) return;
        PopIn(Owner_Text, kPopSeconds, [this, gen] {
          if (gen == m_introGen) StartRoutine(TextType(First_String, Owner_text));
        });
      });
      break;
    case 1:
      GameCalls::Show(Owner_Text, true);
      GameCalls::Show(Owener_Object, true);
      GameCalls::Show(Skip_Button2, true);
      SlideX(PetCare_Object, kPetCareSlideX, kSlideSeconds, [this, gen] {
        if (gen != m_introGen) return;
        PopIn(PetCare_Text, kPopSeconds, [this, gen] {
          if (gen == m_introGen) StartRoutine(TextType(Second_String, Pet_Care_text));
        });
      });
      break;
    case 2:
      for (GameObject* o :
           {Owener_Object, PetCare_Object, PetCare_Text, Owner_Text, Skip_Button2, Skip_Button1})
        GameCalls::Show(o, false);
      Main_Demo();
      break;
    default:
      break;
  }
}

Routine DemoGame::TextType(std::string key, Text* text) {
  const int gen = m_introGen;
  const std::string Mytext = Strings::Get(key);
  IS_Skip1 = false;
  if (Typing_AudioSource) {
    // The typing sound follows the player's sound switch like every other sound.
    Typing_AudioSource->mute = PlayerPrefs::GetInt(PrefKeys::Sound) != 1;
    Typing_AudioSource->Play();
  }
  const std::vector<std::size_t> ends = CharacterEnds(Mytext);
  // A speech takes as long in every language as in the game's own: English needs three letters
  // or so where Chinese has one character, and would otherwise keep the player waiting that
  // much longer.
  const std::size_t ownLength = CharacterEnds(Strings::Get(key, Language::zh)).size();
  const bool ownPace = ends.empty() || ownLength == ends.size();
  const float delay =
      ownPace ? DelayTime : DelayTime * static_cast<float>(ownLength) / static_cast<float>(ends.size());
  float owed = 0;
  for (std::size_t n = 0; n < ends.size() && !IS_Skip1 && gen == m_introGen; ++n) {
    if (text) text->SetText(Mytext.substr(0, ends[n]));
    if (ownPace) {
      co_await Wait(DelayTime);
      continue;
    }
    // Waits come in whole ticks: the time owed is saved up and paid a tick at a time, so a
    // step shorter than a tick does not cost a whole one.
    owed += delay;
    const int whole = static_cast<int>(owed / kTickSeconds + 1e-3f);
    if (whole == 0 && n + 1 < ends.size()) continue;
    const int ticks = whole > 0 ? whole : 1;
    co_await Wait((static_cast<float>(ticks) - 0.5f) * kTickSeconds);  // rounds up to `ticks`
    owed = std::max(0.0f, owed - static_cast<float>(ticks) * kTickSeconds);
  }
  // Typed out, the speech follows the language should the player change it while it shows.
  if (!IS_Skip1 && gen == m_introGen && text) text->SetKey(key);
  if (gen == m_introGen) StopTypingSound();
  if (IS_Skip1 || gen != m_introGen) co_return;
  co_await Wait(kAfterTyping);
  if (gen != m_introGen) co_return;
  textCount += 1;
  Set_Demo(textCount);
}

void DemoGame::StopTypingSound() {
  if (Typing_AudioSource) Typing_AudioSource->Stop();
}

void DemoGame::Skip_Demo1() {
  IS_Skip1 = true;
  ++m_introGen;
  if (Owner_text) Owner_text->SetKey(First_String);
  StopTypingSound();
  textCount += 1;
  Set_Demo(textCount);
  GameCalls::Show(Skip_Button1, false);
}

void DemoGame::Skip_Demo2() {
  IS_Skip1 = true;
  ++m_introGen;
  if (Pet_Care_text) Pet_Care_text->SetKey(Second_String);
  StopTypingSound();
  Invoke([this] { Temp_Petcare_Hold(); }, kSkip2Hold);
  GameCalls::Show(Skip_Button2, false);
}

void DemoGame::Temp_Petcare_Hold() {
  textCount += 1;
  Set_Demo(textCount);
}

void DemoGame::SetCollider(std::size_t i, bool enabled) {
  if (i < Collider_Object.size() && Collider_Object[i]) Collider_Object[i]->SetEnabled(enabled);
}

void DemoGame::Main_Demo() {
  if (m_finished) return;
  IS_Call = false;
  for (std::size_t i = 0; i < Collider_Object.size(); ++i) SetCollider(i, false);
  if (MainDemo_Count < static_cast<int>(DemoObject.size())) {
    if (!Done()) {
      GameObject* marker = DemoObject[MainDemo_Count];
      GameCalls::Show(marker, true);
      Line_A = marker ? &marker->transform() : nullptr;
      Line_B = Player ? &Player->transform() : nullptr;
      Is_Line = true;
      SetCollider(static_cast<std::size_t>(MainDemo_Count), true);
      SetInputGate(true);
      MainDemo_Count += 1;
    }
    Invoke([this] { Call_Late(); }, kCallDelay);
    return;
  }
  m_finished = true;
  Is_Line = false;
  if (Line) Line->SetEnabled(false);
  if (GameData* d = Record()) d->IS_Demo = true;
  if (SaveAndLoad::instance)
    SaveAndLoad::instance->SaveData();
  else
    Log::Warning("DemoGame: no save store; the finished tutorial is not saved");
  if (Target_UI* missions = Target_UI::Instance) {
    missions->OpenMain();
    missions->Open_Target();
  }
  for (std::size_t i = 0; i < Collider_Object.size(); ++i) SetCollider(i, true);
  gameObject().SetActive(false);
}

bool DemoGame::Demo_Event(DemoEvent event) {
  if (!IS_Call || m_finished) return false;
  const int step = CurrentStep();
  if (step >= 0 && step < static_cast<int>(Step_Event.size())) {
    const DemoEvent expected = Step_Event[step];
    if (expected != DemoEvent::Any && expected != event) return false;
  }
  Main_Demo();
  return true;
}

void DemoGame::Call_Late() {
  if (!m_finished) IS_Call = true;
}

void DemoGame::Waiting_TextOpen() {
  if (!Waiting_Text) return;
  Waiting_Text->SetActive(true);
  Tween::Scale(Waiting_Text->transform(), 1.0f, kWaitingPop).SetEase(Ease::OutQuad);
  Invoke([this] { close_Waiteng(); }, kWaitingShow);
}

void DemoGame::close_Waiteng() {
  if (!Waiting_Text) return;
  GameObject* text = Waiting_Text;
  Tween::Scale(text->transform(), 0.0f, kWaitingPop).SetEase(Ease::OutQuad).OnComplete([text] {
    text->SetActive(false);
  });
}

void DemoGame::LateUpdate() {
  Line_Set();
}

void DemoGame::Line_Set() {
  if (Is_Line && Line_A && Line_B) {
    if (Line && !Line->enabled()) Line->SetEnabled(true);
    const Vector3 a = Line_A->Position();
    const Vector3 b = Line_B->Position();
    tempLine_A = {a.x, kLineHeight, a.z};
    TempLine_B = {b.x, kLineHeight, b.z};
    if (Line) Line->SetPositions({tempLine_A, TempLine_B});
  } else if (Line && Line->enabled()) {
    Line->SetEnabled(false);
  }
  if (Line_A && Line_B) {
    Distance = Vector3::Distance(Line_A->Position(), Line_B->Position());
    if (Is_Line && Distance < Check_Dis) Is_Line = false;
  }
}
