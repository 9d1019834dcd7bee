/*
 * Runs a bed from sale to service. OnEnable loads or seeds the stored price, and Is_BadParchas
 * then shows the sign or the bed. MoneyGive sets the value of a note; each landing note reaches
 * Prize_Minus, which lowers and stores the price and lets Buy_Complited decide whether the sale is
 * finished. From then on current_state leads: Food_Need moves a Full bed to Food, and
 * After_FoodGet hands over to the pet, which sets the later states itself.
 */
#include "game/customers/DogBad_Data.h"
#include "game/core/GameCalls.h"

#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/model/Model.h"
#include "engine/model/ParticleBurst.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/Dog_Handle.h"
#include "game/player/PlayerData.h"
#include "services/BuyCompleteTool.h"
#include "services/FireBaseAnalyticsManager.h"
#include "services/SDKManager.h"

namespace {
constexpr int kSoundBought = 1;
constexpr int kVibeNote = 0;
constexpr int kVibeBought = 2;

}  // namespace

const NoteTable& DogBad_Data::Notes() {
  return PaymentPass::FivesTable();
}

GameData* DogBad_Data::Record() const {
  return GameCalls::Record(data);
}

void DogBad_Data::Awake() {
  PlayerData::Install_DogPlace();
}

void DogBad_Data::ShowPrice() {
  if (Prize_Text) Prize_Text->SetText("$" + std::to_string(Bad_Prize));
}

void DogBad_Data::OnEnable() {
  if (PlayerPrefs::GetInt(PrefKeys::First(Map_No, Bad_Id), 0) != 0) {
    Bad_Prize =
        PaymentPass::StoredPrice(PrefKeys::BadPrize(Map_No, Bad_Id), Bad_Prize, "DogBad_Data", gameObject());
  } else {
    // Both entries start from the scene price; the maximum then stays fixed while BadPrize shrinks
    // with the notes.
    PlayerPrefs::SetInt(PrefKeys::BadPrize(Map_No, Bad_Id), Bad_Prize);
    PlayerPrefs::SetInt(PrefKeys::Bad_SliderMax(Map_No, Bad_Id), Bad_Prize);
    PlayerPrefs::SetInt(PrefKeys::First(Map_No, Bad_Id), PrefKeys::kDone);
    Is_Buy = false;
    // The first two beds are cheap on a fresh game; the stored price stays the scene's until the
    // first note is paid.
    if (Map_No == 1 && (Bad_Id == 1 || Bad_Id == 2)) Bad_Prize = kFirstBedsPrice;
  }
  ShowPrice();
  current_state = CurrentState::Empty;
  if (slider) {
    // The range is the stored maximum, not what is left: a bed of 200 with 50 paid shows 50 of 200
    // while Bad_Prize is 150.
    slider->SetMaxValue(static_cast<float>(PlayerPrefs::GetInt(PrefKeys::Bad_SliderMax(Map_No, Bad_Id), 0)));
    slider->SetValue(static_cast<float>(PlayerPrefs::GetInt(PrefKeys::Bad_SliderMin(Map_No, Bad_Id), 0)));
  }
  Pet_ID = PetType == Pet_Type::cat ? 1 : 0;
  Invoke([this] { Is_BadParchas(); }, kSettleDelay);
}

void DogBad_Data::Is_BadParchas() {
  // The price alone decides, so a bed paid off earlier comes back as bought without running
  // Buy_Complited again.
  if (Bad_Prize > 0) {
    GameCalls::Show(DogBad, false);
    GameCalls::Show(BadNotice, true);
    return;
  }
  if (DogBad) {
    DogBad->transform().SetLocalScale(Vector3::One());
    DogBad->SetActive(true);
  }
  GameCalls::Show(BadNotice, false);
  Add_Ai_Handle();
  Is_Buy = true;
}

void DogBad_Data::Add_Ai_Handle() {
  // Callers must set the state to Empty first; a bed in another state is silently left off the
  // list.
  if (current_state != CurrentState::Empty) return;
  if (const auto& add = CustomerHooks::Get().Add_Empty_Bad) add(gameObject(), Map_No);
}

Routine DogBad_Data::MoneyGive(Transform* StartPoint, PlayerData* Player,
                               std::vector<Transform*>& Path_List) {
  const NotePlan plan = PaymentPass::Plan(Bad_Prize, Notes());
  int M = plan.count;
  // Kept in a member because Prize_Minus, called as a note lands, has no argument that tells it
  // the value.
  price = plan.value;
  const int money = PaymentPass::PlayerMoney();
  if (money < Bad_Prize) M = money;

  co_await PaymentPass::NotePass(gameObject(), M, StartPoint, Player, Path_List);
}

void DogBad_Data::Prize_Minus() {
  const int before = PlayerPrefs::GetInt(PrefKeys::Bad_SliderMin(Map_No, Bad_Id), 0);
  const int taken = PaymentPass::ChargeOwed(price, Bad_Prize);
  Bad_Prize -= taken;
  // A damaged save can hold any paid-so-far: it stops at the top instead of wrapping round.
  if (before > INT_MAX - taken)
    Log::Warning("DogBad_Data: paid-so-far of ", gameObject().name(), " is ", before, "; kept at the top");
  // The test subtracts because before + taken could overflow int. With before at INT_MAX - 3 and
  // taken 5, paid stops at INT_MAX; with 50 and 25 it is 75.
  const int paid = before > INT_MAX - taken ? INT_MAX : before + taken;
  ShowPrice();
  PlayerPrefs::SetInt(PrefKeys::BadPrize(Map_No, Bad_Id), Bad_Prize);
  PlayerPrefs::SetInt(PrefKeys::Bad_SliderMin(Map_No, Bad_Id), paid);
  if (slider) {
    Slider* s = slider;
    Tween::Float([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, static_cast<float>(paid),
                 kSliderSeconds)
        .SetTarget(s);
  }
  GameCalls::Vibrate(kVibeNote);
  Buy_Complited();
}

void DogBad_Data::Buy_Complited() {
  // Prize_Minus calls this after every note, so this check holds back the steps below until the
  // price is paid, and stops a second run.
  if (!PaymentPass::CompleteOnce(Bad_Prize, PrefKeys::First_BuyBad(Map_No, Bad_Id))) return;
  if (FireBaseAnalyticsManager* analytics = FireBaseAnalyticsManager::Instance())
    analytics->Bad_Data_Analytics(Bad_Id);
  GameCalls::ReportMission(TargetKind::BedBought);

  GameCalls::Show(BadNotice, false);
  GameCalls::Show(DogBad, true);
  GameCalls::Sound(kSoundBought);
  Add_Ai_Handle();
  if (DogBad) Tween::Scale(DogBad->transform(), 1.0f, kOpenSeconds).SetEase(Ease::OutBounce);
  if (_paricle_open) _paricle_open->Play();

  CustomerHooks& hooks = CustomerHooks::Get();
  GameData* record = Record();
  if (Map_No == 2) {
    // Dog_Manager uses the points up to this count: with 2 beds bought, points 0, 1 and 2 are in
    // use.
    if (record) ++record->DogBadopen2;
    if (Bad_Id == kUpgradeTableBed) {
      PlayerPrefs::SetInt(PrefKeys::Map2_upgradeTable, PrefKeys::kDone);
      if (Room && hooks.OPen_upgrade_Table) hooks.OPen_upgrade_Table(*Room);
    }
  } else if (record) {
    ++record->DogBadopen;
  }

  GameManager* gm = GameManager::Instance;
  if (gm) gm->StartRoutine(gm->Ad_Show_Intesteail());
  if (SaveAndLoad* save = SaveAndLoad::instance) save->SaveData();
  Is_Buy = true;
  Log::Info("购买完成：", gameObject().name());

  if (BuyCompleteTool::CanPlayBuyCompleteInters())
    if (SDKManager* ads = SDKManager::Existing()) ads->ShowInters();

  if (AreaManager && hooks.Next_Check) hooks.Next_Check(*AreaManager);
  GameCalls::Vibrate(kVibeBought);
  if (gm) GameCalls::Show(gm->Dog_Area, true);

  // Bed 2 reports whenever the tutorial is waiting; bed 1 only if the tutorial is also not done.
  if (GameCalls::TutorialWaiting(data) && (Bad_Id == 2 || (Bad_Id == 1 && !GameCalls::TutorialDone(data))))
    GameCalls::TutorialStep(DemoEvent::BedBought, data);

  if (gm) {
    gm->Free_HireOpen();
    gm->Second_Table_Open();
    gm->Theird_Table_Open();
    gm->Upgrade_LineDrwa();
    gm->OpenTub();
    gm->OpenHairTub();
    gm->OpenSeconde_Map();
  }
  if (Room) {
    if (Map_No == 2) {
      if (hooks.Open_Table2) hooks.Open_Table2(*Room);
      if (hooks.Open_Table3) hooks.Open_Table3(*Room);
    }
    if (hooks.Check_Buy) hooks.Check_Buy(*Room);
  }
  if (AreaManager && hooks.Open_One) hooks.Open_One(*AreaManager);
}

void DogBad_Data::Food_Need(int i) {
  // A second request finds the state at Food and changes nothing.
  if (current_state != CurrentState::Full) return;
  if (Food_Notice) {
    // An index outside Food_Material keeps the bubble's previous tint but still shows it.
    if (i >= 0 && static_cast<std::size_t>(i) < Food_Material.size()) Food_Notice->tint = Food_Material[i];
    Tween::Scale(Food_Notice->transform(), kBubbleScale, kBubbleSeconds).SetEase(Ease::Linear);
  }
  current_state = CurrentState::Food;
}

void DogBad_Data::After_FoodGet() {
  if (Food_Notice) Tween::Scale(Food_Notice->transform(), 0.0f, kBubbleSeconds).SetEase(Ease::InBounce);
  // The state is not changed here: the pet's GetFood sets AfterFood.
  if (My_Dog)
    if (auto* dog = My_Dog->GetComponent<Dog_Handle>()) dog->GetFood();
}

void DogBad_Data::Scale_Do() {
  if (Is_Buy || Scale.IsActive() || !BadNotice) return;
  // Two yoyo loops make one pulse: 0.3 s up to 1.05, then 0.3 s back.
  Scale = Tween::Scale(BadNotice->transform(), kSignPulse, kSignPulseSeconds)
              .SetEase(Ease::Linear)
              .SetLoops(2, LoopType::Yoyo);
}

void DogBad_Data::Scale_End() {
  if (Is_Buy) return;
  // A pulse killed midway leaves the sign slightly enlarged, so its scale is put back to one.
  Scale.Kill();
  if (BadNotice) BadNotice->transform().SetLocalScale(Vector3::One());
}
