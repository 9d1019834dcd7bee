// The shop as the game builds it (both maps, the game's options): every scene reference a
// component shows or plays through is set on every instance, or is listed here as optional with
// the reason. A new reference left empty by the builder fails here, not in front of a player. The
// cues the manager plays in the real shop are then driven the way the game drives them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/Camera.h"
#include "engine/model/FollowCamera.h"
#include "engine/model/ParticleBurst.h"
#include "engine/model/TrailRenderer.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreSystem.h"
#include "game/assistants/Ai_Assesten.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/customers/Bath_Tube.h"
#include "game/customers/Cash_Counter.h"
#include "game/customers/Charecter_Handle.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/SpwnePuppy.h"
#include "game/customers/TubPuppy.h"
#include "game/expansion/Area_Manager.h"
#include "game/expansion/Workerupdate.h"
#include "game/meta/Free_Gift.h"
#include "game/meta/ItemData.h"
#include "game/objects/Counter_Object.h"
#include "game/objects/Gift_Cash.h"
#include "game/objects/Object_Disable.h"
#include "game/player/Player_Movment.h"
#include "scene/Shop.h"
#include "scene/ShopBuilder.h"
#include "tests/engine/store/TempDir.h"

namespace {

// The shop as GameApp builds it.
struct GameShop {
  // The scene is made current and its store opened on the empty directory before Build, so
  // preferences read or written during the build belong to this run alone. The ticks then let the
  // shop get past its first frames before a test looks at it.
  GameShop() : scene(3) {
    scene.MakeCurrent();
    scene.System<StoreSystem>().Open(dir.path());
    ShopBuilder::Options options;
    options.assistants = true;
    shop = &ShopBuilder::Build(scene, options);
    for (int i = 0; i < 5; ++i) scene.Tick();
  }
  // Runs while scene and dir are both still alive, since members are destroyed after the
  // destructor's body.
  ~GameShop() { scene.Quit(); }
  // Declared before scene so that it is destroyed after it; the scene's store works in this
  // directory.
  TempDir dir;
  Scene scene;
  Shop* shop = nullptr;
};

// One reference field of a component type: how to read it, and why it may be empty on a given
// instance (empty `optional` = it never may).
template <class T>
struct Ref {
  // The field's name as the failure message prints it.
  const char* field;
  // Returns the reference as a plain const void*, so fields of different pointer types fit in one
  // table. Null means not set.
  std::function<const void*(const T&)> get;
  // Takes the instance, so a field can be required on one object and excused on another. A
  // returned text is the reason it may be empty, and nullptr means it must be set. The default
  // returns nullptr, which makes a field required unless its entry says otherwise.
  std::function<const char*(const T&)> optional = [](const T&) -> const char* { return nullptr; };
};

// #f turns the member's name into the text of the message, so name and access can't drift apart.
// Two initializers are given, which leaves optional at its default: the field is required.
#define REF(T, f)                                     \
  Ref<T> {                                            \
#f, [](const T& c) -> const void* { return c.f; } \
  }
// Excuses the field on all instances of T with one fixed reason. Where the excuse depends on the
// instance, the tables below spell out Ref<T>{...} by hand instead.
#define REF_OPTIONAL(T, f, why)                                                                    \
  Ref<T> {                                                                                         \
#f, [](const T& c) -> const void* { return c.f; }, [](const T&) -> const char* { return why; } \
  }

// Walks every instance of T in the scene (hidden ones too) through its table; returns how many
// instances it saw, so a type the build lost shows up as well.
template <class T>
int ExpectWired(Scene& scene, const char* type, const std::vector<Ref<T>>& refs) {
  // Counts objects that carry a T, whether or not their references are set. Callers compare the
  // result with an expected number, because a type with no instances would otherwise pass without
  // a single check.
  int seen = 0;
  for (const auto& o : scene.objects()) {
    const T* c = o->GetComponent<T>();
    if (!c) continue;
    ++seen;
    // optional is asked only once get has returned null, so an excused field that happens to be
    // set is fine as well. ADD_FAILURE doesn't stop the loop, so one run lists all the missing
    // references together.
    for (const Ref<T>& r : refs)
      if (!r.get(*c) && !r.optional(*c))
        ADD_FAILURE() << type << " on '" << o->name() << "': " << r.field << " is not set";
  }
  return seen;
}

}  // namespace

// Works in two steps: first it makes sure that pooled kinds have an instance to look at, then it
// runs one ExpectWired table for each component type. A new reference field is covered only once
// it is added to its type's table.
TEST(ShopWiring, EveryReferenceAComponentDrawsWithIsSetOnBothMaps) {
  GameShop run;
  Scene& scene = run.scene;
  Shop& shop = *run.shop;
  // The pooled pets, owners and tub pets the game makes later come from the shop's own makers.
  ASSERT_NE(shop.spawner, nullptr);
  // Makers are called only where the scene has no object of that name yet. front()() takes the
  // first maker in the list and runs it. Without an instance, the lower bounds on Dog_Handle and
  // Charecter_Handle below could fail although the wiring is right.
  if (!scene.Find("Dog")) shop.spawner->Puppy.front()();
  if (!scene.Find("Owner")) shop.spawner->Charecter.front()();
  if (!scene.Find("VipOwner")) shop.spawner->CharecterVIP.front()();
  // Guards the front() on the next line, which needs a tub in the list.
  ASSERT_FALSE(shop.tubs.empty());
  shop.tubs.front().tub->VipPet.front()();

  // An exact count: a second manager fails here just as a missing one does.
  EXPECT_EQ(1, ExpectWired<GameManager>(scene, "GameManager",
                                        {REF(GameManager, Coin_Text),
                                         REF(GameManager, Player),
                                         REF(GameManager, Demo),
                                         REF(GameManager, Cam),
                                         REF(GameManager, Arrow),
                                         REF(GameManager, Demo_Uprade_Arrow),
                                         REF(GameManager, Casher_Hire_Cam),
                                         REF(GameManager, Assesten_HireCam),
                                         REF(GameManager, Joy_object),
                                         REF(GameManager, Rate_us),
                                         REF(GameManager, Upgrade_Table),
                                         REF(GameManager, Upgrade_Particle),
                                         REF(GameManager, Dog_Area),
                                         REF(GameManager, Free_Hire),
                                         REF(GameManager, Line),
                                         REF(GameManager, Cam_upgrade),
                                         REF(GameManager, Upgrade_point),
                                         REF(GameManager, Main_Cam),
                                         REF(GameManager, Second_Table),
                                         REF(GameManager, SecondTable_Cam),
                                         REF(GameManager, Theird_Table),
                                         REF(GameManager, TheirdCam),
                                         REF(GameManager, Bath_Cam),
                                         REF(GameManager, Bath_Tub),
                                         REF(GameManager, hairCam),
                                         REF(GameManager, HairTub),
                                         REF(GameManager, Map2Cam),
                                         REF(GameManager, Prize_Object_Map2),
                                         REF(GameManager, Play_Sound),
                                         REF(GameManager, Bad_Sound),
                                         REF(GameManager, Achivment_Sound),
                                         REF(GameManager, Button_Clip),
                                         REF(GameManager, Money_GiveClip)}));
  EXPECT_EQ(1, ExpectWired<Player_Movment>(
                   scene, "Player_Movment",
                   {REF(Player_Movment, My_Rigid), REF(Player_Movment, playerData),
                    REF(Player_Movment, Control_Joy), REF(Player_Movment, Temp_Dish),
                    REF(Player_Movment, Player_Dish), REF(Player_Movment, HowerCarft),
                    REF(Player_Movment, UpDate_Speed_particle), REF(Player_Movment, Ground),
                    REF_OPTIONAL(Player_Movment, Speed_Paricle, "nothing in the game shows it")}));
  // At least two, since a plain owner and a VIP owner are both sure to be in the scene by now. It
  // is a lower bound because the pools may hold more.
  EXPECT_GE(ExpectWired<Charecter_Handle>(scene, "Charecter_Handle",
                                          {REF(Charecter_Handle, Dog_Pos), REF(Charecter_Handle, Money_Point),
                                           REF(Charecter_Handle, Happy_Emoji), REF(Charecter_Handle, Popup)}),
            2);
  EXPECT_GE(ExpectWired<Dog_Handle>(scene, "Dog_Handle",
                                    {REF(Dog_Handle, My_Matetial), REF(Dog_Handle, BarkingParticle),
                                     REF(Dog_Handle, HappyEmoji), REF(Dog_Handle, _Babul_parti)}),
            1);
  EXPECT_GE(ExpectWired<TubPuppy>(scene, "TubPuppy", {REF(TubPuppy, GemsParticl), REF(TubPuppy, Notice)}), 1);
  // Next_Table and NoticeItem are excused on all counters, so this table won't notice if one of
  // them is lost.
  EXPECT_GE(
      ExpectWired<Counter_Object>(
          scene, "Counter_Object",
          {REF(Counter_Object, Prize_Tag), REF(Counter_Object, prize_Text), REF(Counter_Object, Table),
           REF(Counter_Object, Assisten), REF(Counter_Object, Lvl_Object), REF(Counter_Object, Box_Trriget),
           REF(Counter_Object, Rebin_Particle),
           REF_OPTIONAL(Counter_Object, Next_Table, "no table of this shop stands on another's place"),
           REF_OPTIONAL(Counter_Object, NoticeItem, "the shop pops no notice after a table is bought")}),
      6);
  EXPECT_GE(ExpectWired<Workerupdate>(scene, "Workerupdate",
                                      {REF(Workerupdate, Lvl_Text), REF(Workerupdate, Prize_Level_text),
                                       REF(Workerupdate, assisten), REF(Workerupdate, Up_particle),
                                       REF(Workerupdate, Particle_Up)}),
            6);
  // AreaManager may be empty on any bed, while Room depends on the map: a bed with Map_No 1 and no
  // Room passes, but one with Map_No 2 and no Room is reported.
  EXPECT_GE(
      ExpectWired<DogBad_Data>(
          scene, "DogBad_Data",
          {REF(DogBad_Data, Food_Item), REF(DogBad_Data, DogBad), REF(DogBad_Data, BadNotice),
           REF(DogBad_Data, Prize_Text), REF(DogBad_Data, slider), REF(DogBad_Data, _paricle_open),
           REF(DogBad_Data, Food_Notice),
           Ref<DogBad_Data>{"AreaManager", [](const DogBad_Data& b) -> const void* { return b.AreaManager; },
                            [](const DogBad_Data&) { return "a bed outside every area stands on its own"; }},
           Ref<DogBad_Data>{"Room", [](const DogBad_Data& b) -> const void* { return b.Room; },
                            [](const DogBad_Data& b) -> const char* {
                              return b.Map_No == 1 ? "first-map beds are not behind a purchase zone"
                                                   : nullptr;
                            }}}),
      2);
  // Exactly two tubs, told apart by IS_Hair_Cut: the one that has it set must have a Trimmer, and
  // the other may go without.
  EXPECT_EQ(2, ExpectWired<Bath_Tube>(
                   scene, "Bath_Tube",
                   {REF(Bath_Tube, Tub_point), REF(Bath_Tube, Bath_tub), REF(Bath_Tube, Prize_Object),
                    REF(Bath_Tube, Prize_text), REF(Bath_Tube, Particle), REF(Bath_Tube, Open_Particle),
                    Ref<Bath_Tube>{"Trimmer", [](const Bath_Tube& t) -> const void* { return t.Trimmer; },
                                   [](const Bath_Tube& t) -> const char* {
                                     // nullptr here means there is no excuse, so the branch for
                                     // the grooming tub is the strict one.
                                     return t.IS_Hair_Cut ? nullptr : "only the grooming tub trims";
                                   }}}));
  EXPECT_EQ(1, ExpectWired<Cash_Counter>(scene, "Cash_Counter", {REF(Cash_Counter, Table_Point)}));
  EXPECT_GE(ExpectWired<Gift_Cash>(scene, "Gift_Cash", {REF(Gift_Cash, Arrow)}), 1);
  // Is_Casher splits the table in two. A cashier must have Cash_Target and may lack Table_pos and
  // SafeBorde_pos; for the other assistants it is the reverse. Agent and Dish are required on both
  // kinds.
  EXPECT_GE(
      ExpectWired<Ai_Assesten>(
          scene, "Ai_Assesten",
          {REF(Ai_Assesten, Agent), REF(Ai_Assesten, Dish),
           Ref<Ai_Assesten>{"Cash_Target", [](const Ai_Assesten& a) -> const void* { return a.Cash_Target; },
                            [](const Ai_Assesten& a) -> const char* {
                              return a.Is_Casher ? nullptr : "only the cashier has a place at the till";
                            }},
           Ref<Ai_Assesten>{"Table_pos", [](const Ai_Assesten& a) -> const void* { return a.Table_pos; },
                            [](const Ai_Assesten& a) -> const char* {
                              return a.Is_Casher ? "the cashier serves no table" : nullptr;
                            }},
           Ref<Ai_Assesten>{"SafeBorde_pos",
                            [](const Ai_Assesten& a) -> const void* { return a.SafeBorde_pos; },
                            [](const Ai_Assesten& a) -> const char* {
                              return a.Is_Casher ? "the cashier fetches no stock" : nullptr;
                            }}}),
      7);
  // The two placers share a type, so the excuse goes by address: only the object that
  // shop.offerPlacer2 points to may lack its fills. The lambdas capture shop by reference, which
  // holds because ExpectWired finishes within this statement.
  EXPECT_EQ(2,
            ExpectWired<Free_Gift>(
                scene, "Free_Gift",
                {Ref<Free_Gift>{"Fill1", [](const Free_Gift& g) -> const void* { return g.Fill1; },
                                [&](const Free_Gift& g) -> const char* {
                                  return &g == shop.offerPlacer2 ? "the second placer only places" : nullptr;
                                }},
                 Ref<Free_Gift>{"Fill2", [](const Free_Gift& g) -> const void* { return g.Fill2; },
                                [&](const Free_Gift& g) -> const char* {
                                  return &g == shop.offerPlacer2 ? "the second placer only places" : nullptr;
                                }}}));
  // At least four pickups, one for each of the offers listed in the next test.
  EXPECT_GE(ExpectWired<ItemData>(scene, "ItemData",
                                  {REF(ItemData, popup), REF(ItemData, Button), REF(ItemData, Object),
                                   REF(ItemData, Gift), REF(ItemData, colliders)}),
            4);

  // Both maps are in the build: stations of each.
  int counters[3] = {0, 0, 0}, beds[3] = {0, 0, 0};
  // The map number serves as the index, so slot 0 stays unused. A map value other than 2 is
  // counted as the first map.
  for (const ShopCounter& c : shop.counters) ++counters[c.map == 2 ? 2 : 1];
  for (const ShopBed& b : shop.beds) ++beds[b.map == 2 ? 2 : 1];
  EXPECT_GT(counters[1], 0);
  EXPECT_GT(counters[2], 0);
  EXPECT_GT(beds[1], 0);
  EXPECT_GT(beds[2], 0);
  // Every supply item carries the trail its flights to a pet switch on, off until then.
  for (const ShopCounter& c : shop.counters)
    for (GameObject* slot : c.slots) {
      const auto* trail = slot->GetComponent<TrailRenderer>();
      ASSERT_NE(trail, nullptr) << slot->name();
      EXPECT_FALSE(trail->enabled()) << slot->name();
      const auto* item = slot->GetComponent<Object_Disable>();
      // Checked both ways: a Milk item must have Trimmer_pari, and an item of another kind must
      // not.
      EXPECT_EQ(item->Trimmer_pari != nullptr, c.kind == "Milk") << slot->name();
    }
}

// Reads what the two placers hold without running an offer. Each must have two pickups and at
// least two places to put them.
TEST(ShopWiring, FourOffersComeOutTwoByTwoAndGrantThroughTheGift) {
  GameShop run;
  Shop& shop = *run.shop;
  ASSERT_NE(shop.gift, nullptr);
  ASSERT_NE(shop.offerPlacer2, nullptr);
  std::vector<Objectname> kinds;
  // The gift comes first and the second placer after it, and this order decides the order of kinds
  // compared at the end.
  for (Free_Gift* placer : {shop.gift, shop.offerPlacer2}) {
    ASSERT_EQ(placer->Spwne_Item.size(), 2u);
    EXPECT_GE(placer->Spwne_Pos.size(), 2u);
    for (GameObject* o : placer->Spwne_Item) {
      const auto* item = o->GetComponent<ItemData>();
      kinds.push_back(item->CurrentObject);
      // The grant and its timer slot are the gift's, whichever placer put the pickup out.
      EXPECT_EQ(item->Gift, shop.gift) << o->name();
    }
  }
  // Compares order as well as content: Speed and Infinity belong to the gift, DoubleMoney and
  // Pigibank to the second placer. Moving an offer from one placer to the other fails here even
  // though all four are still present.
  EXPECT_EQ(kinds, (std::vector<Objectname>{Objectname::Speed, Objectname::Infinity, Objectname::DoubleMoney,
                                            Objectname::Pigibank}));
}

TEST(ShopWiring, HireCamerasFollowTheNewcomerAndGiveTheViewBack) {
  GameShop run;
  Scene& scene = run.scene;
  Shop& shop = *run.shop;
  GameManager& gm = *shop.manager;
  // The carrier is picked by index below, so the length of the list is settled first.
  ASSERT_EQ(shop.assistants.size(), 4u);
  EXPECT_EQ(Camera::Active(scene)->gameObject().name(), "Main_Camera");
  // A carrier hired: it comes into the shop and the assistants' camera follows it in.
  GameObject& carrier = *shop.assistants[2];
  // Made active before the camera is opened, because this is the assistant the camera is expected
  // to pick out of the four.
  carrier.SetActive(true);
  gm.Open_Ai_Cam();
  scene.Tick();
  EXPECT_EQ(Camera::Active(scene)->gameObject().name(), "Assesten_HireCam");
  // Compares addresses, so the camera has to follow this very carrier, not one standing in the
  // same place.
  EXPECT_EQ(gm.Assesten_HireCam->GetComponent<FollowCamera>()->target, &carrier.transform());
  // The joystick is hidden for as long as the hire camera has the view, and closing the camera has
  // to bring it back.
  EXPECT_FALSE(gm.Joy_object->activeSelf());
  gm.Close_Ai_Cam();
  // The active camera is read after a tick, both here and after each of the other switches.
  scene.Tick();
  EXPECT_EQ(Camera::Active(scene)->gameObject().name(), "Main_Camera");
  EXPECT_TRUE(gm.Joy_object->activeSelf());
  gm.Open_Casher_Cam();
  scene.Tick();
  EXPECT_EQ(Camera::Active(scene)->gameObject().name(), "Casher_Hire_Cam");
  EXPECT_EQ(gm.Casher_Hire_Cam->GetComponent<FollowCamera>()->target, &scene.Find("Casher")->transform());
  gm.close_Casher_cam();
  scene.Tick();
  EXPECT_EQ(Camera::Active(scene)->gameObject().name(), "Main_Camera");
}

TEST(ShopWiring, UnpaidBillHintShowsTheArrowAndTheTillCameraFor2point5Seconds) {
  GameShop run;
  Scene& scene = run.scene;
  GameManager& gm = *run.shop->manager;
  // NoBill is a routine: it is started once and then moves on with the scene's ticks, so the rest
  // of the test only ticks and looks.
  gm.StartRoutine(gm.NoBill());
  scene.Tick();
  EXPECT_TRUE(gm.Arrow->activeInHierarchy());
  EXPECT_EQ(Camera::Active(scene), gm.Cam->GetComponent<Camera>());
  // IS_Game_Start is down while the hint runs and must be up again at the end; otherwise the game
  // would stay held after the hint.
  EXPECT_FALSE(gm.IS_Game_Start);
  // Taken after the first tick, when the arrow is already showing, so the difference below
  // measures the bob and not the arrow's appearance.
  const float rest = gm.Arrow->transform().Position().y;
  for (int i = 0; i < 15; ++i) scene.Tick();
  // The bob moves the arrow by world units, not by a hair.
  EXPECT_GT(gm.Arrow->transform().Position().y - rest, 1.0f);
  // By the end 1 + 15 + 150 = 166 ticks have passed since the routine started, enough for the hint
  // to be over.
  for (int i = 0; i < 150; ++i) scene.Tick();
  EXPECT_FALSE(gm.Arrow->activeInHierarchy());
  EXPECT_FALSE(gm.Cam->activeInHierarchy());
  EXPECT_TRUE(gm.IS_Game_Start);
  // The hint leaves its marker in the preferences once it has finished.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::No_Bill), PrefKeys::kDone);
}

TEST(ShopWiring, UpgradePointerShowsTheWayToTheUpgradeTableForFourSeconds) {
  GameShop run;
  Scene& scene = run.scene;
  Shop& shop = *run.shop;
  GameManager& gm = *shop.manager;
  // From wherever the player stands when it comes up.
  shop.player->transform().SetPosition({120, 0, -100});
  // Called after the player has been moved, so the expected direction can be worked out from a
  // known spot.
  gm.UpDate_hire();
  scene.Tick();
  ASSERT_TRUE(gm.Demo_Uprade_Arrow->activeInHierarchy());
  // Both ends are put at height 0, so only the direction along the ground counts. The stand point
  // must differ from the player's spot, or the division by the length below would be by zero.
  Vector3 way =
      Vector3{shop.upgradeTableStandPoint.x, 0, shop.upgradeTableStandPoint.z} - Vector3{120, 0, -100};
  Vector3 forward = gm.Demo_Uprade_Arrow->transform().Rotation() * Vector3::Forward();
  // Both vectors have length 1, so the dot product is the cosine of the angle between them. A
  // value above 0.95 allows the arrow to be about 18 degrees off.
  EXPECT_GT(Vector3::Dot(forward, way / way.Magnitude()), 0.95f);
  for (int i = 0; i < 250; ++i) scene.Tick();
  EXPECT_FALSE(gm.Demo_Uprade_Arrow->activeInHierarchy());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Demo_upgrade), PrefKeys::kDone);
}

// Shows that the prompt answers to a change of the marker, not to its value. A marker already at
// kDone when the shop is built stays quiet even if kDone is written again, and a change from 0 to
// 2 stays quiet because 2 is not a finishing value.
TEST(ShopWiring, RatePromptComesUpWhenTheMarkerTurns123Or124AndNotAtStart) {
  struct Case {
    // Stored before the shop is built, as if left by an earlier run.
    int atStart;
    // Written once the shop is running.
    int later;
    bool shown;
  };
  for (const Case& c : {Case{0, PrefKeys::kDone, true}, Case{2, Area_Manager::kRateAreaDone, true},
                        Case{PrefKeys::kDone, PrefKeys::kDone, false}, Case{0, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.atStart) + " -> " + std::to_string(c.later));
    TempDir dir;
    // GameShop can't be used here, because the marker has to be written between opening the store
    // and building the shop.
    Scene scene(3);
    scene.MakeCurrent();
    scene.System<StoreSystem>().Open(dir.path());
    PlayerPrefs::SetInt(PrefKeys::Rate_Us, c.atStart);
    ShopBuilder::Options options;
    options.assistants = true;
    Shop& shop = ShopBuilder::Build(scene, options);
    for (int i = 0; i < 3; ++i) scene.Tick();
    ASSERT_NE(shop.manager->Rate_us, nullptr);
    // Holds in all four cases, including the one that starts with the marker at kDone.
    EXPECT_FALSE(shop.manager->Rate_us->activeSelf());
    PlayerPrefs::SetInt(PrefKeys::Rate_Us, c.later);
    // One tick has to be enough for the change to be noticed.
    scene.Tick();
    EXPECT_EQ(shop.manager->Rate_us->activeSelf(), c.shown);
    // Each case ends its own scene before the next one makes another current.
    scene.Quit();
  }
}

TEST(ShopWiring, EffectsThrowParticlesLargeEnoughToSeeInTheShop) {
  GameShop run;
  Scene& scene = run.scene;
  Shop& shop = *run.shop;
  std::vector<ParticleBurst*> bursts = {shop.manager->Upgrade_Particle,
                                        shop.player->GetComponent<Player_Movment>()->UpDate_Speed_particle};
  // Makes sure that the loop below finds a pet.
  shop.spawner->Puppy.front()();
  for (const auto& o : scene.objects())
    if (auto* pet = o->GetComponent<Dog_Handle>()) {
      bursts.push_back(pet->BarkingParticle);
      bursts.push_back(pet->_Babul_parti);
      // One pet is enough. Its two bursts and the two above make the four that are asserted next,
      // so a count of 2 would mean no pet was found.
      break;
    }
  ASSERT_EQ(bursts.size(), 4u);
  for (ParticleBurst* b : bursts) {
    ASSERT_NE(b, nullptr);
    // A person is 26 units tall: a speck must be a few units across to show at all.
    EXPECT_GE(b->size, 3.0f) << b->gameObject().name();
    // The burst's object may be hidden until its effect is due, so it is switched on before Play.
    // A single tick must then leave particles in the air.
    b->gameObject().SetActive(true);
    b->Play();
    scene.Tick();
    EXPECT_FALSE(b->Particles().empty()) << b->gameObject().name();
  }
}
