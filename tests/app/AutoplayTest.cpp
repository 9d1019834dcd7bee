// The autoplay bot's brain and pilot on their own: what it chooses for a given look, how it walks
// round obstacles with the stick, and how it gives up on what it cannot reach or cannot do.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"

namespace {

// Walks like the player's mover: full speed along the stick, no easing, stops when it is centred.
class StickWalker : public Component {
 public:
  // Both pointers start null and Update uses them unchecked, so the fixture has to set them before
  // the first scene.Tick().
  Joystick* stick = nullptr;
  CharacterController* body = nullptr;
  // In units a second. The time limits in the tests below are worked out from this 90.
  float speed = 90;
  void Update() override {
    // The stick's y is the world's z, since the floor lies flat. Scaling by kTickSeconds turns
    // units a second into the distance of one tick, so a fully pushed stick covers 90 units in a
    // second of ticks.
    Vector2 d = stick->Direction();
    if (d.x != 0 || d.y != 0) body->Move(Vector3{d.x, 0, d.y} * (speed * kTickSeconds));
  }
};

// Fills only four fields and leaves the rest at the defaults of AutoplaySpot. A test sets need,
// open, occupied, ready, map or stage itself where they matter. The cases below treat a price of 0
// as already bought.
AutoplaySpot Spot(AutoplayStation kind, GameObject* o, Vector3 at, int price = 0) {
  AutoplaySpot s;
  s.kind = kind;
  s.object = o;
  s.stand = at;
  s.price = price;
  return s;
}

// A 200 x 200 shop floor with a player who walks by the stick.
class AutoplayWorld : public ::testing::Test {
 protected:
  // The floor box is centred on the origin, so x and z both run from -100 to 100. Everything is
  // owned by the scene; the fixture keeps plain pointers to it.
  AutoplayWorld() : scene(3) {
    scene.MakeCurrent();
    nav = &scene.System<NavWorld>();
    nav->AddFloor({{0, 0, 0}, {200, 0, 200}});
    GameObject& p = scene.CreateObject("Player");
    // Several tests count on this start: it is 60 units from the near zone, 20 from the paying
    // bed, and exactly on the reception of the hand-over test.
    p.transform().SetPosition({-60, 0, 0});
    body = &p.AddComponent<CharacterController>();
    body->SetRadius(4);
    body->SetHeight(12);
    stick = &scene.CreateObject("Joy").AddComponent<Joystick>();
    walker = &p.AddComponent<StickWalker>();
    walker->stick = stick;
    walker->body = body;
    player = &p;
  }

  /// A wall both the character and the mesh know about.
  void Wall(Vector3 center, Vector3 size, bool onMesh = true) {
    // The collider stops the body and the obstacle bends the path, two separate effects. With
    // onMesh false the pilot still plans straight through the wall and the body gets stuck on it,
    // which is how a test makes a place unreachable. Size is the full extent, not half of it.
    GameObject& w = scene.CreateObject("Wall");
    w.transform().SetPosition(center);
    w.AddComponent<BoxCollider>().SetSize(size);
    if (onMesh) nav->AddObstacle({center, size});
  }

  Vector3 pos() const { return player->transform().Position(); }

  /// One bot tick with the brain and pilot the way Autoplay wires them.
  void Step(AutoplayLook look) {
    // The look is a copy, so filling in the player here leaves the test's own look as it was. The
    // test changes prices and needs between steps, and the position is put in fresh each time.
    look.hasPlayer = true;
    look.player = pos();
    last = look;
    // Remaining is asked before SetTarget below, so the brain judges progress towards the target
    // of the step before. Moving this call after SetTarget would measure a new target against the
    // old goal's progress.
    AutoplayBrain::Order o = brain.Think(look, scene.time(), pilot.Remaining(look.player));
    // The brain only asks to be freed; the pilot does it, and before Steer, so the change already
    // counts in this tick's axes.
    if (brain.TakeUnstickRequest()) pilot.Unstick(look.player);
    // Keeps its default when the order is to stand, which lets the stick go instead of leaving
    // last tick's push on it.
    Vector2 axes;
    if (o.walk) {
      pilot.SetTarget(o.target, look.player);
      axes = pilot.Steer(look.player, o.reach);
    } else {
      pilot.ClearTarget();
    }
    // Has to come before the tick, because StickWalker reads the stick during it. Set afterwards,
    // every move would lag one tick behind the order.
    stick->SetAxes(axes.x, axes.y);
    scene.Tick();
  }

  // Declared first and so destroyed last: the pointers below lead to objects that live in it.
  Scene scene;
  NavWorld* nav = nullptr;
  GameObject* player = nullptr;
  CharacterController* body = nullptr;
  Joystick* stick = nullptr;
  StickWalker* walker = nullptr;
  AutoplayBrain brain;
  // Starts without a mesh because nav gets its value only in the constructor body. Tests that have
  // to walk put in AutoplayPilot(nav); the reception test keeps this one, as its player already
  // stands on the spot.
  AutoplayPilot pilot{nullptr};
  AutoplayLook last;
};

// Runs the pilot without the brain: Steer gives the axes, the stick carries them and the walker
// moves the body, so a failure here points at path or steering and not at a choice of goal.
TEST_F(AutoplayWorld, PilotWalksRoundAWallByTheStickAndStopsOnTheTarget) {
  // The wall spans x from -5 to 5, so the straight line along z = 0 from -60 to 60 is blocked in
  // the middle.
  Wall({0, 10, -20}, {10, 20, 140});  // from z = -90 to 50: the way round is by the top
  pilot = AutoplayPilot(nav);
  Vector3 target{60, 0, 0};
  pilot.SetTarget(target, pos());
  bool crossedWall = false;
  int ticks = 0;
  // Ten seconds is only the cap that ends the loop for a pilot that never arrives. The tighter
  // limit on ticks is checked after it.
  for (; ticks < 10 * kTicksPerSecond; ++ticks) {
    Vector2 a = pilot.Steer(pos(), 2);
    // Centred axes are how the pilot says it has arrived. The break comes before the tick, so
    // ticks counts only those spent walking.
    if (a.x == 0 && a.y == 0) break;
    stick->SetAxes(a.x, a.y);
    scene.Tick();
    // Being within the wall's thickness below its end at z = 50 means the body went through. A way
    // round by the other end, beyond z = -90, would be flagged as well, so the test also fixes
    // which end is taken.
    if (std::abs(pos().x) < 5 && pos().z < 50) crossedWall = true;
  }
  stick->SetAxes(0, 0);
  EXPECT_FALSE(crossedWall);
  // Steer was given a reach of 2, and the extra half unit leaves some play around the stopping
  // point.
  EXPECT_LT(std::hypot(pos().x - target.x, pos().z - target.z), 2.5f);
  // About 120 + 2 * 50 units at 90 a second, not stuck on the wall's end.
  EXPECT_LT(ticks, 4 * kTicksPerSecond);
}

// Follows one run through its stages: choose the far bed, get stuck on the wall, drop it, walk to
// the zone, wait there in vain, step off, and drop that too. Each stage leaves a time stamp, and
// the checks at the end compare their order and distance.
TEST_F(AutoplayWorld, UnreachableStationIsDroppedAndTheNextOneServed) {
  // A solid the mesh does not know about seals the right half: the path goes straight into it.
  Wall({0, 10, 0}, {6, 20, 200}, /*onMesh=*/false);
  GameObject& far = scene.CreateObject("FarBed");
  GameObject& near = scene.CreateObject("NearZone");
  AutoplayLook look;
  // Covers both prices, 50 and 200, so money never rules a station out. Only price order and
  // earlier drops decide between them.
  look.money = 500;
  look.spots.push_back(Spot(AutoplayStation::Bed, &far, {60, 0, 0}, 50));
  look.spots.push_back(Spot(AutoplayStation::Zone, &near, {-60, 0, 60}, 200));
  pilot = AutoplayPilot(nav);

  // One step outside the loop, so the first goal can be checked before there was time to drop
  // anything.
  Step(look);
  EXPECT_EQ(brain.goal().act, AutoplayAct::Buy);
  EXPECT_EQ(brain.goal().object, &far);  // the cheapest first
  // Here -1 means not yet happened. Each stamp is taken once, and the guards in the loop keep a
  // later tick from overwriting it.
  float dropAt = -1, reachedNearAt = -1, leftNearAt = -1, secondDropAt = -1;
  // Ends at the second drop; the forty seconds only stop a bot that never gives up.
  for (int i = 0; i < 40 * kTicksPerSecond && secondDropAt < 0; ++i) {
    Step(look);
    if (dropAt < 0 && brain.drops() == 1) dropAt = scene.time();
    // Distance to the zone at (-60, 60), hence the plus on x and the minus on z.
    float dNear = std::hypot(pos().x + 60, pos().z - 60);
    // Under 4 units counts as standing on the zone and over 15 as having left it. The gap between
    // the two keeps a small shift on the spot from being taken for a step off.
    if (reachedNearAt < 0 && dNear < 4) reachedNearAt = scene.time();
    if (reachedNearAt >= 0 && leftNearAt < 0 && dNear > 15) leftNearAt = scene.time();
    // A loose bound: the wall's face is at x = -3 and the body's radius is 4, so a player it holds
    // back stays near -7 or further left.
    EXPECT_LT(pos().x, 0.0f) << "walked through the wall";
    // Checked on every tick between the two drops, so even a brief return to the far bed fails the
    // test.
    if (brain.drops() == 1) {
      EXPECT_NE(brain.goal().object, &far) << "went back to a dropped goal";
    }
    if (brain.drops() == 2) secondDropAt = scene.time();
  }
  // Dropped after a few unsticks, not at once and not never.
  ASSERT_GT(dropAt, 0);
  // The lower bound is the time the unsticks themselves need. The upper one allows two more stuck
  // spans and 3 seconds, which also takes in the walk to the wall: about 53 units, or 0.6 seconds
  // at 90 a second.
  EXPECT_GT(dropAt, AutoplayBrain::kStuckSeconds * AutoplayBrain::kUnsticksBeforeDrop);
  EXPECT_LT(dropAt, AutoplayBrain::kStuckSeconds * (AutoplayBrain::kUnsticksBeforeDrop + 2) + 3);
  EXPECT_GE(brain.unsticks(), AutoplayBrain::kUnsticksBeforeDrop);
  // The zone takes nothing here: the bot steps off to start a new pass, then gives up on it too,
  // and neither is tried again before its time is up.
  ASSERT_GT(reachedNearAt, dropAt);
  // The player must have waited out the idle time on the zone before stepping off, not just passed
  // over it.
  EXPECT_GT(leftNearAt, reachedNearAt + AutoplayBrain::kIdleOnStationSeconds);
  ASSERT_GT(secondDropAt, leftNearAt);
  // The second drop falls within the time the far bed is still set aside. Both stations are then
  // out of the choice at once, and that is why the goal checked next has no object.
  EXPECT_LT(secondDropAt, dropAt + AutoplayBrain::kSetAsideSeconds);
  EXPECT_EQ(brain.goal().object, nullptr);
}

// The counterpart of the zone that takes nothing: here price and money fall while the player
// stands, and the brain has to see that as progress and stay.
TEST_F(AutoplayWorld, StandingOnAStationThatPaysKeepsStanding) {
  GameObject& bed = scene.CreateObject("Bed");
  AutoplayLook look;
  look.money = 500;
  look.spots.push_back(Spot(AutoplayStation::Bed, &bed, {-40, 0, 0}, 300));
  pilot = AutoplayPilot(nav);
  int stillTicks = 0;
  for (int i = 0; i < 12 * kTicksPerSecond; ++i) {
    // Once on the bed, a note lands every few ticks while the player stands still.
    bool on = std::hypot(pos().x + 40, pos().z) < 4;
    // A note is paid only with the player on the bed and the stick centred, once in six ticks.
    // Stopping at a price of 20 keeps the bed unbought, so Buy stays the right goal to the end of
    // the run.
    if (on && stick->Direction().x == 0 && stick->Direction().y == 0 && i % 6 == 0 &&
        look.spots[0].price > 20) {
      look.spots[0].price -= 5;
      look.money -= 5;
      // Counts notes, not ticks. From 300 down to 20 in steps of 5 there are 56 of them, so the
      // check for more than 50 leaves room for only a few missed ones.
      ++stillTicks;
    }
    Step(look);
  }
  EXPECT_EQ(brain.drops(), 0);
  EXPECT_EQ(brain.goal().act, AutoplayAct::Buy);
  EXPECT_GT(stillTicks, 50);
}

// An open pile ranks above feeding, so a brain that simply took the best goal each tick would turn
// round every time the pile opened or closed. The test limits the number of turns and the time
// until the pet is fed.
TEST_F(AutoplayWorld, FlickeringPileStopsInterruptingTheDelivery) {
  GameObject& bed = scene.CreateObject("Bed");
  GameObject& pile = scene.CreateObject("Pile");
  AutoplayLook look;
  // The item asked for is in hand from the start, so the delivery can begin at once and only the
  // pile can hold it up.
  look.items = {0};
  look.itemRoom = 2;
  // The bed lies to the far right and the pile lies the other way in z, so each change of mind
  // costs real walking time.
  AutoplaySpot b = Spot(AutoplayStation::Bed, &bed, {60, 0, 60});
  b.occupied = true;
  b.need = 0;
  look.spots.push_back(b);
  look.spots.push_back(Spot(AutoplayStation::Pile, &pile, {-60, 0, -60}));
  pilot = AutoplayPilot(nav);
  int switches = 0;
  AutoplayAct lastAct = AutoplayAct::Idle;
  float servedAt = -1;
  for (int i = 0; i < 20 * kTicksPerSecond && servedAt < 0; ++i) {
    // The pile is there for half a second, then busy for half a second, and so on.
    look.spots[1].open = (i / 30) % 2 == 0;
    Step(look);
    // Counts each change of act, the first one from Idle included.
    if (brain.goal().act != lastAct) ++switches, lastAct = brain.goal().act;
    // The pet takes its food once the player stands on its bed.
    if (std::hypot(pos().x - 60, pos().z - 60) < 4 && stick->Direction().x == 0 &&
        stick->Direction().y == 0) {
      // The test plays the game's part here: the hands are emptied and the need goes back to -1,
      // which stands for asking nothing. Setting servedAt also ends the loop.
      look.items.clear();
      look.spots[0].need = -1;
      servedAt = scene.time();
    }
  }
  // One change for the first choice, then two for each allowed flip: away to the pile and back to
  // the delivery.
  EXPECT_LE(switches, 2 * AutoplayBrain::kMaxFlips + 1);
  ASSERT_GT(servedAt, 0) << "never served";
  // About 170 units at 90 a second, plus the few detours before the pile was set aside.
  EXPECT_LT(servedAt, 8.0f);
}

// The ranking on its own: one look, one expected goal.
TEST(AutoplayChoice, RanksGoalsLikeAPlayer) {
  Scene scene(1);
  scene.MakeCurrent();
  GameObject* bed1 = &scene.CreateObject("bed1");
  GameObject* bed2 = &scene.CreateObject("bed2");
  GameObject* food = &scene.CreateObject("food");
  GameObject* water = &scene.CreateObject("water");
  GameObject* desk = &scene.CreateObject("desk");
  GameObject* pile = &scene.CreateObject("pile");
  GameObject* bin = &scene.CreateObject("bin");
  GameObject* gift = &scene.CreateObject("gift");
  GameObject* till = &scene.CreateObject("till");

  // A quiet shop in which nothing is worth doing: one bought bed free, a second for sale at 50,
  // nobody at the reception, no money and empty hands. Each case changes only what it is about, so
  // the expected goal follows from that change.
  auto base = [&] {
    AutoplayLook l;
    l.hasPlayer = true;
    l.itemRoom = 3;
    l.petRoom = 3;
    AutoplaySpot b1 = Spot(AutoplayStation::Bed, bed1, {10, 0, 0});
    AutoplaySpot b2 = Spot(AutoplayStation::Bed, bed2, {20, 0, 0}, 50);
    AutoplaySpot f = Spot(AutoplayStation::Counter, food, {0, 0, 30});
    // On a counter need is the item it gives; on a bed it is the item the pet asks for. The two
    // are matched to pick the counter.
    f.need = 0;
    AutoplaySpot w = Spot(AutoplayStation::Counter, water, {0, 0, 40}, 120);
    w.need = 1;
    w.open = false;  // not revealed yet
    AutoplaySpot r = Spot(AutoplayStation::Reception, desk, {-30, 0, 0});
    // The order counts: one case below removes the second bed by its index, 1.
    l.spots = {b1, b2, f, w, r, Spot(AutoplayStation::Dustbin, bin, {0, 0, -30})};
    return l;
  };
  // Gives a reference into l.spots, so use it at once: a later push_back may move the spots. An
  // object that is not in the look yields the first spot, here bed 1, without any error.
  auto spot = [](AutoplayLook& l, GameObject* o) -> AutoplaySpot& {
    for (auto& s : l.spots)
      if (s.object == o) return s;
    return l.spots.front();
  };

  // The object is null where the bot is expected to do nothing.
  struct Case {
    const char* what;
    std::function<void(AutoplayLook&)> set;
    AutoplayAct act;
    GameObject* object;
  };
  std::vector<Case> cases = {
      {"nothing to do", [](AutoplayLook&) {}, AutoplayAct::Idle, nullptr},
      {"a pet waits and a bed is free", [&](AutoplayLook& l) { spot(l, desk).ready = 1; },
       AutoplayAct::FetchPet, desk},
      {"a pet waits but every bought bed is taken",
       [&](AutoplayLook& l) {
         // One pet is ready, but bed 1 is taken and bed 2 still costs 50, so a fetched pet would
         // have nowhere to go.
         spot(l, desk).ready = 1;
         spot(l, bed1).occupied = true;
       },
       AutoplayAct::Idle, nullptr},
      {"carrying a pet to the free bed", [&](AutoplayLook& l) { l.petMaps = {1}; }, AutoplayAct::LayPet,
       bed1},
      {"a map-2 pet is never laid on a map-1 bed",
       [&](AutoplayLook& l) {
         // One entry for each pet carried, holding the map it belongs to. The beds in this look
         // keep the default map, so none of them fits a 2.
         l.petMaps = {2};
         l.petRoom = 2;
       },
       AutoplayAct::Idle, nullptr},
      {"an asking pet sends the bot to the counter of its need",
       [&](AutoplayLook& l) {
         spot(l, bed1).occupied = true;
         spot(l, bed1).need = 0;
       },
       AutoplayAct::TakeItem, food},
      {"carrying what it asks for: serve it",
       [&](AutoplayLook& l) {
         spot(l, bed1).occupied = true;
         spot(l, bed1).need = 0;
         // One of the two items matches, and that is enough to set off; the other does not send
         // the bot to the bin first.
         l.items = {1, 0};
       },
       AutoplayAct::Feed, bed1},
      {"at the counter with one food and two pets asking for food: take another",
       [&](AutoplayLook& l) {
         // Player and counter share the same position. Two pets ask, one item is in hand, two more
         // are ready and there is room, so a second trip is saved by staying.
         l.player = {0, 0, 30};
         l.items = {0};
         spot(l, food).ready = 2;
         for (GameObject* b : {bed1, bed2}) {
           // Without a price bed 2 counts as bought, and its pet can ask as well.
           spot(l, b).price = 0;
           spot(l, b).occupied = true;
           spot(l, b).need = 0;
         }
       },
       AutoplayAct::TakeItem, food},
      {"the counter has run dry: serve the one in hand",
       [&](AutoplayLook& l) {
         // The same scene, but ready is not set, so there is nothing to wait for. Bed 1 is about
         // 31.6 units away and bed 2 about 36.1, so the nearer one is served.
         l.player = {0, 0, 30};
         l.items = {0};
         for (GameObject* b : {bed1, bed2}) {
           spot(l, b).price = 0;
           spot(l, b).occupied = true;
           spot(l, b).need = 0;
         }
       },
       AutoplayAct::Feed, bed1},
      {"a pet waits but the free bed is already spoken for by the carried pet",
       [&](AutoplayLook& l) {
         // One free bed less one carried pet leaves no place for the pet that waits, so laying
         // comes before fetching.
         spot(l, desk).ready = 1;
         l.petMaps = {1};
         spot(l, bed1).occupied = false;
         l.spots.erase(l.spots.begin() + 1);  // bed 2 unseen: one free bed, one pet carried
       },
       AutoplayAct::LayPet, bed1},
      {"hands full of the wrong items: bin first",
       [&](AutoplayLook& l) {
         spot(l, bed1).occupied = true;
         spot(l, bed1).need = 0;
         l.items = {1, 1, 1};
         // The room left is given apart from the items and has to agree with them. With no room
         // the right food cannot be taken, so the bin has to come first.
         l.itemRoom = 0;
       },
       AutoplayAct::Dump, bin},
      {"a need no open counter gives waits",
       [&](AutoplayLook& l) {
         spot(l, bed1).occupied = true;
         spot(l, bed1).need = 1;  // the water counter is not bought
       },
       AutoplayAct::Idle, nullptr},
      {"money buys the cheapest station it covers", [&](AutoplayLook& l) { l.money = 130; }, AutoplayAct::Buy,
       bed2},
      {"money in hand is spent before fetching the next item",
       [&](AutoplayLook& l) {
         // Covers bed 2 at 50. The pet's need would otherwise send the bot to the food counter.
         l.money = 60;
         spot(l, bed1).occupied = true;
         spot(l, bed1).need = 0;
       },
       AutoplayAct::Buy, bed2},
      {"but what is carried is served first",
       [&](AutoplayLook& l) {
         l.money = 60;
         spot(l, bed1).occupied = true;
         spot(l, bed1).need = 0;
         // The only difference from the case before, and it turns the goal from buying to feeding.
         l.items = {0};
       },
       AutoplayAct::Feed, bed1},
      {"a table of a new kind is saved for: the cheaper bed waits",
       [&](AutoplayLook& l) {
         // Enough for the bed at 50 but 20 short of the counter at 120. Buying the bed would push
         // the counter further off, so the bot waits.
         l.money = 100;
         spot(l, water).open = true;
       },
       AutoplayAct::Idle, nullptr},
      {"and bought once the money covers it",
       [&](AutoplayLook& l) {
         l.money = 130;
         spot(l, water).open = true;
       },
       AutoplayAct::Buy, water},
      {"owners queue at the till: serve them before buying",
       [&](AutoplayLook& l) {
         l.money = 500;
         AutoplaySpot t = Spot(AutoplayStation::Checkout, till, {40, 0, 0});
         // At a checkout occupied means that owners are queueing.
         t.occupied = true;
         l.spots.push_back(t);
       },
       AutoplayAct::Serve, till},
      {"a cashier serves the queue: the till is left alone",
       [&](AutoplayLook& l) {
         AutoplaySpot t = Spot(AutoplayStation::Checkout, till, {40, 0, 0});
         t.occupied = true;
         // At a checkout stage 1 stands for a cashier at work, which takes the queue off the
         // player's hands.
         t.stage = 1;
         l.spots.push_back(t);
       },
       AutoplayAct::Idle, nullptr},
      {"but its pile is still the player's to take",
       [&](AutoplayLook& l) {
         AutoplaySpot t = Spot(AutoplayStation::Checkout, till, {40, 0, 0});
         t.stage = 1;
         // Money lying at the till is read from ready. The cashier does not collect it, so the
         // goal is Serve even with no queue.
         t.ready = 3;
         l.spots.push_back(t);
       },
       AutoplayAct::Serve, till},
      {"an upgrade waits while it would eat into the next bed's money",
       [&](AutoplayLook& l) {
         // The upgrade would leave 50 - 30 = 20, less than half of the bed's 50, so the bed is
         // bought first.
         l.money = 50;
         l.spots.push_back(Spot(AutoplayStation::Upgrade, gift, {50, 0, 50}, 30));
       },
       AutoplayAct::Buy, bed2},
      {"and is bought once half the next bed stays covered",
       [&](AutoplayLook& l) {
         // Now 90 - 30 = 60 stays in hand, well over the 25 that is half the bed's price.
         l.money = 90;
         l.spots.push_back(Spot(AutoplayStation::Upgrade, gift, {50, 0, 50}, 30));
       },
       AutoplayAct::Buy, gift},
      {"not enough for anything", [&](AutoplayLook& l) { l.money = 40; }, AutoplayAct::Idle, nullptr},
      {"a pile beats everything but the tutorial",
       [&](AutoplayLook& l) {
         // Puts the rivals in one look: money for bed 2, an asking pet, and its food in hand. The
         // pile has to win against all of them.
         l.money = 500;
         spot(l, bed1).occupied = true;
         spot(l, bed1).need = 0;
         l.items = {0};
         l.spots.push_back(Spot(AutoplayStation::Pile, pile, {50, 0, 50}));
       },
       AutoplayAct::Collect, pile},
      {"a busy pile is left alone",
       [&](AutoplayLook& l) {
         AutoplaySpot p = Spot(AutoplayStation::Pile, pile, {50, 0, 50});
         // On a pile a false open means it cannot be taken just now; walking there would be
         // wasted.
         p.open = false;
         l.spots.push_back(p);
       },
       AutoplayAct::Idle, nullptr},
      {"tutorial: its step's station, even with money and the gift about",
       [&](AutoplayLook& l) {
         l.money = 500;
         l.tutorial = true;
         l.tutorialStep = 1;
         l.stepEvent = "BedBought";
         l.stepTarget = Vector3{20, 5, 0};
         // The goal has to carry the step's own object. The target's height of 5 differs from the
         // bed's stand at 0, so the position alone would not be an exact match.
         l.stepObject = bed2;
         l.spots.push_back(Spot(AutoplayStation::Gift, gift, {50, 0, 50}));
       },
       AutoplayAct::Tutorial, bed2},
      {"tutorial: a pile before the step, which may cost money",
       [&](AutoplayLook& l) {
         l.tutorial = true;
         l.tutorialStep = 7;
         l.stepEvent = "BedBought";
         l.stepTarget = Vector3{20, 5, 0};
         l.stepObject = bed2;
         l.spots.push_back(Spot(AutoplayStation::Pile, pile, {50, 0, 50}));
       },
       AutoplayAct::Collect, pile},
      {"tutorial: a pet must be laid but none is carried: the reception",
       [&](AutoplayLook& l) {
         l.tutorial = true;
         l.tutorialStep = 3;
         // The step points at the bed, but with no pet carried standing there achieves nothing.
         // The goal becomes the reception although no pet is marked ready there in this look.
         l.stepEvent = "PetOnBed";
         l.stepTarget = Vector3{10, 0, 0};
         l.stepObject = bed1;
       },
       AutoplayAct::FetchPet, desk},
      {"tutorial: waiting for the owner, the gift out of its step is left alone",
       [&](AutoplayLook& l) {
         l.tutorial = true;
         l.tutorialStep = 6;
         // Nothing the player does brings this event about, so the right answer is to wait, and
         // the gift must not tempt the bot away.
         l.stepEvent = "OwnerPaid";
         l.stepTarget = Vector3{10, 0, 0};
         l.spots.push_back(Spot(AutoplayStation::Gift, gift, {50, 0, 50}));
       },
       AutoplayAct::Idle, nullptr},
      {"tutorial intro: wait",
       [&](AutoplayLook& l) {
         // No step is given here, only the tutorial flag. The money would buy bed 2 outside the
         // tutorial.
         l.tutorial = true;
         l.money = 500;
       },
       AutoplayAct::Idle, nullptr},
  };
  // One brain answers all the cases in turn, so a goal left over from one case would show up as a
  // wrong answer in the next.
  AutoplayBrain brain;
  for (const Case& c : cases) {
    AutoplayLook l = base();
    c.set(l);
    AutoplayGoal g = brain.Choose(l);
    EXPECT_EQ(g.act, c.act) << c.what << ": got " << AutoplayActName(g.act);
    EXPECT_EQ(g.object, c.object) << c.what;
  }
}

// No object is given, only a target, so the goal's place has to come from stepTarget.
TEST(AutoplayChoice, GiftStepIsWalkedThroughAndOtherStepsStoodOn) {
  AutoplayLook l;
  l.hasPlayer = true;
  l.tutorial = true;
  l.tutorialStep = 0;
  l.stepTarget = Vector3{30, 0, 30};
  l.stepEvent = "GiftCashCollected";
  AutoplayBrain brain;
  AutoplayGoal g = brain.Choose(l);
  EXPECT_EQ(g.act, AutoplayAct::Tutorial);
  EXPECT_FALSE(g.standStill);
  EXPECT_FLOAT_EQ(g.stand.x, 30);
  // Only the event differs between the two calls, so it alone decides whether the bot stands still
  // at the target.
  l.stepEvent = "TableBought";
  EXPECT_TRUE(brain.Choose(l).standStill);
}

}  // namespace

// With the second map open the bot works one map at a time (the nearer map's work would keep it
// there for good), hands items only to pets of their own map, and saves up whole for the zone
// that opens a map instead of spending on upgrades meanwhile.
TEST(AutoplayChoice, TwoMapsAreWorkedByTurnsWithTheirOwnItems) {
  Scene scene(1);
  scene.MakeCurrent();
  GameObject* bed1 = &scene.CreateObject("bed1");
  GameObject* bed2 = &scene.CreateObject("bed2");
  GameObject* food1 = &scene.CreateObject("food1");
  GameObject* food2 = &scene.CreateObject("food2");
  GameObject* desk1 = &scene.CreateObject("desk1");
  GameObject* desk2 = &scene.CreateObject("desk2");
  GameObject* pile1 = &scene.CreateObject("pile1");
  GameObject* pile2 = &scene.CreateObject("pile2");
  GameObject* zone = &scene.CreateObject("zone");
  GameObject* station = &scene.CreateObject("station");

  // The player stands on map 1; map 2's stations lie beyond the door, farther off.
  auto base = [&] {
    // Both maps have the same three stations, with map 2's moved 300 along z. Distance therefore
    // favours map 1, and a goal on map 2 shows that something else decided.
    AutoplayLook l;
    l.hasPlayer = true;
    l.itemRoom = 3;
    l.petRoom = 3;
    // Works on its own copy and hands it back, so a fresh Spot can be wrapped inside the list. A
    // need of -1 means none.
    auto on = [](AutoplaySpot s, int map, int need = -1) {
      s.map = map;
      s.need = need;
      return s;
    };
    l.spots = {on(Spot(AutoplayStation::Bed, bed1, {10, 0, 0}), 1),
               on(Spot(AutoplayStation::Bed, bed2, {10, 0, 300}), 2),
               on(Spot(AutoplayStation::Counter, food1, {0, 0, 30}), 1, AutoplayItem(0, 1)),
               on(Spot(AutoplayStation::Counter, food2, {0, 0, 330}), 2, AutoplayItem(0, 2)),
               on(Spot(AutoplayStation::Reception, desk1, {-30, 0, 0}), 1),
               on(Spot(AutoplayStation::Reception, desk2, {-30, 0, 300}), 2)};
    return l;
  };
  auto spot = [](AutoplayLook& l, GameObject* o) -> AutoplaySpot& {
    for (auto& s : l.spots)
      if (s.object == o) return s;
    return l.spots.front();
  };
  auto asking = [&](AutoplayLook& l, GameObject* bed, int map) {
    spot(l, bed).occupied = true;
    // The item is made from the need and the map together, so the same wish for food on two maps
    // gives two different items.
    spot(l, bed).need = AutoplayItem(0, map);
  };
  auto bothPiles = [&](AutoplayLook& l) {
    // Keeps the default map, which the cases take as map 1; only the second pile needs its map
    // set.
    AutoplaySpot p1 = Spot(AutoplayStation::Pile, pile1, {5, 0, 5});
    AutoplaySpot p2 = Spot(AutoplayStation::Pile, pile2, {5, 0, 305});
    p2.map = 2;
    l.spots.push_back(p1);
    l.spots.push_back(p2);
  };
  // With 1500 in hand the upgrade at 400 leaves 1100. That is over half of 2000, enough if the
  // station saved for is a bed, but short of the whole price, which a zone requires. So the kind
  // alone changes the answer.
  auto forSale = [&](AutoplayLook& l, AutoplayStation coreKind) {
    l.money = 1500;
    l.spots.push_back(Spot(coreKind, zone, {40, 0, 0}, 2000));
    l.spots.push_back(Spot(AutoplayStation::Upgrade, station, {-40, 0, 0}, 400));
  };

  struct Case {
    const char* what;
    std::function<void(AutoplayLook&)> set;
    AutoplayAct act;
    GameObject* object;
  };
  std::vector<Case> cases = {
      {"pets wait on both maps, focus on map 2: the far reception",
       [&](AutoplayLook& l) {
         l.focusMap = 2;
         // Each map has one pet waiting and one free bed, so nothing but the focus decides between
         // the receptions.
         spot(l, desk1).ready = spot(l, desk2).ready = 1;
       },
       AutoplayAct::FetchPet, desk2},
      {"the same with the focus on map 1: the near one",
       [&](AutoplayLook& l) {
         l.focusMap = 1;
         spot(l, desk1).ready = spot(l, desk2).ready = 1;
       },
       AutoplayAct::FetchPet, desk1},
      {"a map-2 pet asks for food: fetched from map 2's counter, not map 1's nearer one",
       [&](AutoplayLook& l) {
         l.focusMap = 2;
         asking(l, bed2, 2);
       },
       AutoplayAct::TakeItem, food2},
      {"map 1's food in hand is no use to a map-2 pet",
       [&](AutoplayLook& l) {
         l.focusMap = 2;
         // The wrong map's food must not count as a match, nor keep the bot from fetching the
         // right one while there is room.
         l.items = {AutoplayItem(0, 1)};
         asking(l, bed2, 2);
       },
       AutoplayAct::TakeItem, food2},
      {"map 2's food in hand goes to the map-2 pet",
       [&](AutoplayLook& l) {
         l.focusMap = 2;
         l.items = {AutoplayItem(0, 2)};
         asking(l, bed2, 2);
       },
       AutoplayAct::Feed, bed2},
      {"what is in hand is served off the focus map too",
       [&](AutoplayLook& l) {
         // Nobody on map 1 asks for anything, so holding to the focus here would leave the food in
         // hand unused.
         l.focusMap = 1;
         l.items = {AutoplayItem(0, 2)};
         asking(l, bed2, 2);
       },
       AutoplayAct::Feed, bed2},
      {"piles on both maps, focus on map 2: the far pile",
       [&](AutoplayLook& l) {
         l.focusMap = 2;
         bothPiles(l);
       },
       AutoplayAct::Collect, pile2},
      {"piles on both maps, one map only: the near pile", [&](AutoplayLook& l) { bothPiles(l); },
       AutoplayAct::Collect, pile1},
      {"a zone is saved for whole: no upgrade meanwhile",
       [&](AutoplayLook& l) { forSale(l, AutoplayStation::Zone); }, AutoplayAct::Idle, nullptr},
      {"a bed of the same price leaves room for the upgrade",
       [&](AutoplayLook& l) { forSale(l, AutoplayStation::Bed); }, AutoplayAct::Buy, station},
  };
  AutoplayBrain brain;
  for (const Case& c : cases) {
    AutoplayLook l = base();
    c.set(l);
    AutoplayGoal g = brain.Choose(l);
    EXPECT_EQ(g.act, c.act) << c.what << ": got " << AutoplayActName(g.act);
    EXPECT_EQ(g.object, c.object) << c.what;
  }
}

// First a table of single looks, then two looks in a row through Think, which show that a goal
// already under way is kept.
TEST(AutoplayChoice, EmptyBedsAndTheMissionComeFirst) {
  Scene scene(1);
  scene.MakeCurrent();
  std::vector<GameObject*> beds;
  // All four share one name; the tests tell them apart by pointer.
  for (int i = 0; i < 4; ++i) beds.push_back(&scene.CreateObject("bed"));
  GameObject* forSale = &scene.CreateObject("bed for sale");
  GameObject* desk = &scene.CreateObject("desk");
  GameObject* pile = &scene.CreateObject("pile");
  GameObject* tub = &scene.CreateObject("tub");
  GameObject* panel = &scene.CreateObject("panel");

  // Four bought beds free, three pets at the reception, a pile on the floor.
  auto base = [&] {
    // Without a change this look is a rush: more beds stand free than the three pets can fill, and
    // there is no money to spend.
    AutoplayLook l;
    l.hasPlayer = true;
    l.itemRoom = 3;
    l.petRoom = 3;
    for (size_t i = 0; i < beds.size(); ++i)
      l.spots.push_back(Spot(AutoplayStation::Bed, beds[i], {10.0f * static_cast<float>(i), 0, 0}));
    l.spots.push_back(Spot(AutoplayStation::Bed, forSale, {60, 0, 0}, 100));
    AutoplaySpot r = Spot(AutoplayStation::Reception, desk, {-80, 0, 0});
    r.ready = 3;
    l.spots.push_back(r);
    l.spots.push_back(Spot(AutoplayStation::Pile, pile, {5, 0, 5}));
    return l;
  };
  auto spot = [](AutoplayLook& l, GameObject* o) -> AutoplaySpot& {
    for (auto& s : l.spots)
      if (s.object == o) return s;
    return l.spots.front();
  };
  // Beds taken and the pile gone: what is left is spending.
  auto shopFull = [&](AutoplayLook& l) {
    // No need is set, so the taken beds ask for nothing. The pets at the reception have no bed
    // either, which leaves only purchases to choose from.
    for (GameObject* b : beds) spot(l, b).occupied = true;
    std::erase_if(l.spots, [&](const AutoplaySpot& s) { return s.object == pile; });
  };

  struct Case {
    const char* what;
    std::function<void(AutoplayLook&)> set;
    AutoplayAct act;
    GameObject* object;
  };
  std::vector<Case> cases = {
      {"beds stand empty while pets wait: the reception before the pile", [](AutoplayLook&) {},
       AutoplayAct::FetchPet, desk},
      {"the pets waiting are a carrier's: the pile", [&](AutoplayLook& l) { spot(l, desk).reserved = 3; },
       AutoplayAct::Collect, pile},
      {"pets in hand and the reception empty: lay them before the pile",
       [&](AutoplayLook& l) {
         spot(l, desk).ready = 0;
         // Two pets in hand and one place left out of three. The reception is empty, so there is
         // no reason to wait there for a third.
         l.petMaps = {1, 1};
         l.petRoom = 1;
       },
       AutoplayAct::LayPet, beds[0]},
      {"a bed the money covers is bought before the rush, or the rush would never end",
       [&](AutoplayLook& l) { l.money = 150; }, AutoplayAct::Buy, forSale},
      {"only two beds free: the pile first",
       [&](AutoplayLook& l) {
         // Leaves two of the four beds free, and that is no longer empty enough to put the
         // reception before the pile.
         spot(l, beds[0]).occupied = true;
         spot(l, beds[1]).occupied = true;
       },
       AutoplayAct::Collect, pile},
      {"the mission asks for a tub: bought before the cheaper bed",
       [&](AutoplayLook& l) {
         // Comes first, because the empty beds or the pile would otherwise hide which purchase is
         // preferred.
         shopFull(l);
         l.money = 300;
         // The number is matched against what a station sells; here it lifts the tub at 250 above
         // the bed at 100, both within the 300 in hand.
         l.missionKind = 9;
         l.spots.push_back(Spot(AutoplayStation::Tub, tub, {0, 0, 80}, 250));
       },
       AutoplayAct::Buy, tub},
      {"the mission's tub out of reach: the bed the money covers",
       [&](AutoplayLook& l) {
         shopFull(l);
         // Short of the tub by 50. The mission is not saved for, so the bed at 100 is still
         // bought.
         l.money = 200;
         l.missionKind = 9;
         l.spots.push_back(Spot(AutoplayStation::Tub, tub, {0, 0, 80}, 250));
       },
       AutoplayAct::Buy, forSale},
      {"the mission asks for a hire: the table that sells it, money kept for the bed or not",
       [&](AutoplayLook& l) {
         shopFull(l);
         // Buying at 90 leaves 30, less than half of the bed's 100, so the usual saving rule would
         // refuse it. The mission overrides that rule.
         l.money = 120;
         l.missionKind = 4;
         AutoplaySpot p = Spot(AutoplayStation::Panel, panel, {0, 0, -80}, 90);
         // On a panel need names the kind of mission it serves, and it has to equal missionKind.
         p.need = 4;
         l.spots.push_back(p);
       },
       AutoplayAct::Buy, panel},
      {"without the mission the same table waits for the bed",
       [&](AutoplayLook& l) {
         shopFull(l);
         l.money = 120;
         l.spots.push_back(Spot(AutoplayStation::Panel, panel, {0, 0, -80}, 90));
       },
       AutoplayAct::Buy, forSale},
  };
  AutoplayBrain brain;
  for (const Case& c : cases) {
    AutoplayLook l = base();
    c.set(l);
    AutoplayGoal g = brain.Choose(l);
    EXPECT_EQ(g.act, c.act) << c.what << ": got " << AutoplayActName(g.act);
    EXPECT_EQ(g.object, c.object) << c.what;
  }

  // On the way to the reception for an empty shop, a pile turning up does not turn the bot round.
  AutoplayLook l = base();
  std::erase_if(l.spots, [&](const AutoplaySpot& s) { return s.object == pile; });
  // The last two arguments are the time and the distance left to walk, as Step passes them. From
  // 80 to 79 in a tenth of a second the bot is moving, so it has no reason to think itself stuck.
  brain.Think(l, 0, 80);
  ASSERT_EQ(brain.goal().act, AutoplayAct::FetchPet);
  AutoplayLook withPile = base();
  brain.Think(withPile, 0.1f, 79);
  EXPECT_EQ(brain.goal().act, AutoplayAct::FetchPet);
  EXPECT_EQ(brain.goal().object, desk);
}

// The look never changes during the ten seconds, just as with the zone that takes nothing, yet
// here the bot has to stay.
TEST_F(AutoplayWorld, StandingAtAReceptionWaitsOutItsHandOverPass) {
  // Pets are handed over one point after the other: a pet on a far point takes seconds to come,
  // and stepping off would start the pass again from the first point.
  GameObject* desk = &scene.CreateObject("desk");
  AutoplayLook look;
  // Room for a pet and a free bed are both needed for the reception to be chosen at all.
  look.petRoom = 3;
  look.spots.push_back(Spot(AutoplayStation::Bed, &scene.CreateObject("bed"), {60, 0, 60}));
  AutoplaySpot r = Spot(AutoplayStation::Reception, desk, {-60, 0, 0});
  r.ready = 2;
  look.spots.push_back(r);
  for (int i = 0; i < 10 * kTicksPerSecond; ++i) Step(look);
  EXPECT_EQ(brain.goal().act, AutoplayAct::FetchPet);
  // Under 4 units is the same measure of standing on a station as in the other tests.
  EXPECT_LT(AutoplayFlatDistance(pos(), {-60, 0, 0}), 4.0f) << "stepped off the reception";
  EXPECT_EQ(brain.drops(), 0);
}
