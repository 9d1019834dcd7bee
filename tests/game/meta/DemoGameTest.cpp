// The tutorial: typed introductions and their skip buttons, guided steps that end only on their
// event and after the 1.1 s gate, the end of the tutorial, and the guide line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/model/LineRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

struct Steps {
  std::vector<GameObject*> markers;
  std::vector<BoxCollider*> colliders;
};

/// Markers at x = 100, 200, ... with one station collider each, and a guide line.
Steps AddSteps(MetaRun& run, std::vector<DemoEvent> events) {
  Steps s;
  DemoGame& d = *run.demo;
  for (std::size_t i = 0; i < events.size(); ++i) {
    GameObject& marker = run.scene.CreateObject("marker");
    marker.transform().SetPosition({100.0f * static_cast<float>(i + 1), 0, 0});
    s.markers.push_back(&marker);
    s.colliders.push_back(&run.scene.CreateObject("station").AddComponent<BoxCollider>());
  }
  d.DemoObject = s.markers;
  d.Collider_Object.assign(s.colliders.begin(), s.colliders.end());
  d.Step_Event = std::move(events);
  d.Line = &run.scene.CreateObject("Line").AddComponent<LineRenderer>();
  return s;
}

std::vector<bool> Enabled(const Steps& s) {
  std::vector<bool> out;
  for (auto* c : s.colliders) out.push_back(c->enabled());
  return out;
}

/// A first run with the tutorial object switched on, as loading does.
void StartTutorial(MetaRun& run, std::vector<DemoEvent> events, Steps* steps = nullptr) {
  MetaOptions o;
  o.tutorialDone = false;
  o.withDemo = true;
  o.missions = {Mission(TargetKind::BedBought, 1, 30)};
  run.Start(o);
  Steps s = AddSteps(run, std::move(events));
  if (steps) *steps = s;
  run.demo->gameObject().SetActive(true);
  run.scene.Tick();
}

/// Skips both introductions; the first step starts 1 s after the second skip.
void SkipIntro(MetaRun& run) {
  run.scene.RunFor(1.05);
  run.demo->Skip_Demo1();
  run.demo->Skip_Demo2();
  run.scene.RunFor(1.05);
}

bool StartsOnCharacter(const std::string& full, std::size_t at) {
  return at >= full.size() || (static_cast<unsigned char>(full[at]) & 0xC0) != 0x80;
}

}  // namespace

TEST(DemoGame, IntroductionsTypeWholeCharactersThenTheStepsBegin) {
  MetaRun run;
  Steps s;
  StartTutorial(run, {DemoEvent::PetTaken, DemoEvent::BedBought}, &s);
  DemoGame& d = *run.demo;
  EXPECT_TRUE(run.gm->IS_Game_Start);
  run.scene.RunFor(1.0);
  EXPECT_FALSE(run.gm->IS_Game_Start);  // input held during the introductions
  EXPECT_TRUE(d.Owener_Object->activeSelf());
  EXPECT_TRUE(d.Skip_Button1->activeSelf());

  // Typing: every shown text is a prefix of the intro that ends on a whole character.
  std::size_t lastLength = 0;
  int growths = 0;
  for (int tick = 0; tick < 60 * 12 && d.MainDemo_Count == 0; ++tick) {
    run.scene.Tick();
    for (auto [text, full] : {std::pair{d.Owner_text, Strings::Get(d.First_String)},
                              std::pair{d.Pet_Care_text, Strings::Get(d.Second_String)}}) {
      const std::string& shown = text->text();
      ASSERT_EQ(full.compare(0, shown.size(), shown), 0) << shown;
      ASSERT_TRUE(StartsOnCharacter(full, shown.size())) << shown;
    }
    if (d.Owner_text->text().size() > lastLength) ++growths;
    lastLength = d.Owner_text->text().size();
  }
  EXPECT_GT(growths, 10);  // typed, not set at once
  EXPECT_EQ(d.Owner_text->text(), Strings::Get(d.First_String));
  EXPECT_EQ(d.Pet_Care_text->text(), Strings::Get(d.Second_String));
  EXPECT_EQ(d.textCount, 2);
  // The first step: its marker, its collider alone, input released.
  EXPECT_EQ(d.MainDemo_Count, 1);
  EXPECT_TRUE(s.markers[0]->activeSelf());
  EXPECT_FALSE(s.markers[1]->activeSelf());
  EXPECT_EQ(Enabled(s), (std::vector<bool>{true, false}));
  EXPECT_TRUE(run.gm->IS_Game_Start);
  for (GameObject* o :
       {d.Owener_Object, d.PetCare_Object, d.Owner_Text, d.PetCare_Text, d.Skip_Button1, d.Skip_Button2})
    EXPECT_FALSE(o->activeSelf()) << o->name();
}

TEST(DemoGame, SpeechTakesAsLongInEnglishAsInChinese) {
  // Ticks from the start until the owner's speech shows whole, in each language.
  auto typingTicks = [](Language language) {
    Strings::SetLanguage(language);
    MetaRun run;
    StartTutorial(run, {DemoEvent::PetTaken});
    DemoGame& d = *run.demo;
    const std::string full = Strings::Get(d.First_String, language);
    int ticks = 0;
    while (d.Owner_text->text() != full && ticks < 60 * 30) {
      run.scene.Tick();
      ++ticks;
    }
    EXPECT_EQ(d.Owner_text->text(), full) << Strings::LanguageName(language);
    run.scene.RunFor(0.2);
    EXPECT_EQ(d.Owner_text->key(), d.First_String) << "typed out, the speech follows the language";
    return ticks;
  };
  const int zh = typingTicks(Language::zh);
  const int en = typingTicks(Language::en);
  Strings::SetLanguage(Language::zh);
  ASSERT_GT(zh, 60) << zh << " / " << en;
  EXPECT_NEAR(en, zh, zh / 5) << "English letters are typed faster, not three times as long";
}

TEST(DemoGame, SkipShowsTheWholeTextAndMovesOn) {
  MetaRun run;
  StartTutorial(run, {DemoEvent::PetTaken});
  DemoGame& d = *run.demo;
  run.scene.RunFor(2.3);  // the owner is typing
  ASSERT_FALSE(d.Owner_text->text().empty());
  ASSERT_NE(d.Owner_text->text(), Strings::Get(d.First_String));
  ASSERT_NE(d.Typing_AudioSource, nullptr);
  EXPECT_TRUE(d.Typing_AudioSource->isPlaying());
  d.Skip_Demo1();
  run.scene.Tick();
  EXPECT_FALSE(d.Typing_AudioSource->isPlaying());
  EXPECT_EQ(d.Owner_text->text(), Strings::Get(d.First_String));
  EXPECT_FALSE(d.Skip_Button1->activeSelf());
  EXPECT_EQ(d.textCount, 1);
  run.scene.RunFor(1.3);  // the carer slides in and starts typing
  ASSERT_FALSE(d.Pet_Care_text->text().empty());
  EXPECT_EQ(d.Owner_text->text(), Strings::Get(d.First_String));
  d.Skip_Demo2();
  EXPECT_EQ(d.Pet_Care_text->text(), Strings::Get(d.Second_String));
  run.scene.RunFor(0.95);
  EXPECT_EQ(d.MainDemo_Count, 0);
  run.scene.RunFor(0.1);
  EXPECT_EQ(d.MainDemo_Count, 1);
  EXPECT_EQ(d.textCount, 2);
  run.scene.RunFor(5);
  EXPECT_EQ(d.Pet_Care_text->text(), Strings::Get(d.Second_String));  // nothing types on afterwards
  EXPECT_EQ(d.MainDemo_Count, 1);
}

TEST(DemoGame, SkipDuringTheSlideInDoesNotTypeOverTheNextIntroduction) {
  MetaRun run;
  StartTutorial(run, {DemoEvent::PetTaken});
  DemoGame& d = *run.demo;
  run.scene.RunFor(1.2);  // the owner's panel is still sliding
  d.Skip_Demo1();
  // Had the slide gone on to type the owner's text, its end would start the steps early.
  run.scene.RunFor(1.0 + 0.05 * 10);
  EXPECT_EQ(d.textCount, 1);
  EXPECT_EQ(d.Owner_text->text(), Strings::Get(d.First_String));
  EXPECT_EQ(d.MainDemo_Count, 0);
  d.Skip_Demo2();
  run.scene.RunFor(1.1);
  EXPECT_EQ(d.MainDemo_Count, 1);
  EXPECT_EQ(d.textCount, 2);
}

TEST(DemoGame, StepsEndOnlyOnTheirEventAndAfterTheGate) {
  MetaRun run;
  Steps s;
  StartTutorial(run, {DemoEvent::PetTaken, DemoEvent::PetOnBed, DemoEvent::BedBought}, &s);
  DemoGame& d = *run.demo;
  SkipIntro(run);
  ASSERT_EQ(d.MainDemo_Count, 1);
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    const DemoEvent right = d.Step_Event[step];
    const DemoEvent wrong = step == 0 ? DemoEvent::BedBought : DemoEvent::PetTaken;
    // Within 1.1 s of the step's start nothing ends it, not even the right event.
    EXPECT_FALSE(d.IS_Call);
    EXPECT_FALSE(d.Demo_Event(right));
    run.scene.RunFor(1.0);
    EXPECT_FALSE(d.Demo_Event(right));
    run.scene.RunFor(0.15);
    EXPECT_TRUE(d.IS_Call);
    EXPECT_FALSE(d.Demo_Event(wrong));
    EXPECT_EQ(d.MainDemo_Count, step + 1);
    std::vector<bool> only(3, false);
    only[step] = true;
    EXPECT_EQ(Enabled(s), only);
    EXPECT_TRUE(d.Demo_Event(right));
    EXPECT_FALSE(d.IS_Call);
    if (step < 2) {
      EXPECT_TRUE(s.markers[step + 1]->activeSelf());
      EXPECT_EQ(d.Line_A, &s.markers[step + 1]->transform());
    }
  }
  // After the last step: done and saved, missions on, every station live, tutorial off.
  EXPECT_TRUE(run.data.IS_Demo);
  const auto stored = nlohmann::json::parse(PlayerPrefs::GetString(PrefKeys::TuftwickAndroid));
  EXPECT_EQ(stored["IS_Demo"], true);
  EXPECT_TRUE(run.missions->IS_On);
  EXPECT_EQ(Enabled(s), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(d.gameObject().activeSelf());
  EXPECT_FALSE(d.Line->enabled());
  run.scene.RunFor(1.1);
  EXPECT_TRUE(run.missions->TargetPopupOpen());
}

TEST(DemoGame, EmptyMarkerListEndsTheTutorialAtOnce) {
  MetaRun run;
  StartTutorial(run, {});
  DemoGame& d = *run.demo;
  SkipIntro(run);
  EXPECT_TRUE(run.data.IS_Demo);
  EXPECT_FALSE(d.gameObject().activeSelf());
  EXPECT_TRUE(run.missions->IS_On);
  EXPECT_TRUE(run.gm->IS_Game_Start == false);  // input stays with the mission popup about to open
  run.scene.RunFor(1.1);
  EXPECT_TRUE(run.missions->TargetPopupOpen());
  d.Main_Demo();  // a stray late call changes nothing
  EXPECT_FALSE(d.gameObject().activeSelf());
}

TEST(DemoGame, LineHidesNearTheMarkerButTheStepStaysOpen) {
  MetaRun run;
  Steps s;
  StartTutorial(run, {DemoEvent::PetOnBed, DemoEvent::OwnerPaid}, &s);
  DemoGame& d = *run.demo;
  d.Check_Dis = 30;
  SkipIntro(run);
  run.scene.Tick();
  ASSERT_TRUE(d.Is_Line);
  EXPECT_TRUE(d.Line->enabled());
  ASSERT_EQ(d.Line->positionCount(), 2);
  EXPECT_EQ(d.Line->points[0], (Vector3{100, DemoGame::kLineHeight, 0}));
  EXPECT_EQ(d.Line->points[1], (Vector3{0, DemoGame::kLineHeight, 0}));
  run.gm->Player->transform().SetPosition({60, 0, 5});
  run.scene.Tick();
  EXPECT_TRUE(d.Is_Line);  // 40 away
  EXPECT_EQ(d.Line->points[1], (Vector3{60, DemoGame::kLineHeight, 5}));
  run.gm->Player->transform().SetPosition({75, 0, 0});
  run.scene.Tick();
  EXPECT_FALSE(d.Is_Line);
  run.scene.Tick();
  EXPECT_FALSE(d.Line->enabled());
  EXPECT_EQ(d.MainDemo_Count, 1);
  run.scene.RunFor(1.2);
  EXPECT_TRUE(d.Demo_Event(DemoEvent::PetOnBed));
  run.scene.Tick();
  EXPECT_TRUE(d.Line->enabled());  // the next marker draws a new line
}

TEST(DemoGame, FinishedTutorialSwitchesItselfOff) {
  MetaRun run;
  MetaOptions o;
  o.withDemo = true;
  run.Start(o);
  AddSteps(run, {DemoEvent::PetTaken});
  run.demo->gameObject().SetActive(true);
  run.scene.RunFor(1.1);
  EXPECT_FALSE(run.demo->gameObject().activeSelf());
  EXPECT_FALSE(run.demo->Owener_Object->activeSelf());
  EXPECT_TRUE(run.gm->IS_Game_Start);
}

TEST(DemoGame, WaitingHintShowsForThreeAndAHalfSeconds) {
  MetaRun run;
  StartTutorial(run, {DemoEvent::PetTaken});
  DemoGame& d = *run.demo;
  EXPECT_EQ(d.Waiting_Text->GetComponent<Text>()->text(),
            Strings::Get(MetaSceneData::Load().tutorial.Waiting_Text));
  d.Waiting_TextOpen();
  run.scene.RunFor(0.35);
  EXPECT_TRUE(d.Waiting_Text->activeSelf());
  EXPECT_FLOAT_EQ(d.Waiting_Text->transform().LocalScale().x, 1.0f);
  run.scene.RunFor(3.3);
  EXPECT_TRUE(d.Waiting_Text->activeSelf());
  run.scene.RunFor(0.3);
  EXPECT_FALSE(d.Waiting_Text->activeSelf());
  EXPECT_EQ(d.MainDemo_Count, 0);  // a hint ends no step
}
