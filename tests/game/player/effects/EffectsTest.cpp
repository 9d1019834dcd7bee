// The shop's small motions: camera-facing signs, bobbing arrows that stay still once hidden, the
// texture scroll, pop-ins on every showing, the looping car and the yaw-limited look-at.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/model/Camera.h"
#include "engine/model/Model.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Ease.h"
#include "game/player/effects/Active_Object.h"
#include "game/player/effects/Arrow_move.h"
#include "game/player/effects/Car_Move.h"
#include "game/player/effects/Cube.h"
#include "game/player/effects/Demo_Vemlo.h"
#include "game/player/effects/Look_At.h"
#include "game/player/effects/Material_Move.h"
#include "game/player/effects/SatckManger.h"

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The unit direction for a turn about the vertical, measured from +z toward +x: 0 gives (0, 0, 1),
// 90 gives (1, 0, 0), and -45 gives about (-0.71, 0, 0.71).
Vector3 YawForward(float yawDeg) {
  const float r = yawDeg * std::numbers::pi_v<float> / 180;
  return {std::sin(r), 0, std::cos(r)};
}

// Gives each test its own scene, with short ways to place objects and cameras in it. The scene
// makes the objects, so references to them must not outlive the test.
struct EffectsTest : ::testing::Test {
  Scene scene{3};
  GameObject& Object(const std::string& name, Vector3 at = {}) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    return o;
  }
  Camera& MakeCamera(const std::string& name, Vector3 at, int priority = 0) {
    GameObject& o = Object(name, at);
    auto& cam = o.AddComponent<Camera>();
    cam.priority = priority;
    return cam;
  }
};

}  // namespace

// Look_At --------------------------------------------------------------------------------------------

TEST_F(EffectsTest, SignFacesAwayFromTheMainCameraAndFollowsIt) {
  GameObject& sign = Object("sign", {10, 5, 20});
  sign.AddComponent<Look_At>();
  scene.Tick();  // no camera yet: nothing to face, nothing breaks
  ExpectNear(sign.transform().Forward(), Vector3::Forward());

  Camera& low = MakeCamera("cam", {10, 45, -20});
  scene.Tick();
  // The direction runs from camera to sign: (0, -40, 40), or about (0, -0.71, 0.71) at unit
  // length. It depends on where the camera stands, not on how it is turned.
  const Vector3 away = (Vector3{10, 5, 20} - Vector3{10, 45, -20}).Normalized();
  ExpectNear(sign.transform().Forward(), away);
  EXPECT_NEAR(Vector3::Dot(sign.transform().Right(), Vector3::Up()), 0, 1e-4f) << "kept upright";

  // A higher-priority camera is the main one while shown; hiding it gives the view back.
  Camera& reveal = MakeCamera("reveal", {50, 5, 20}, 5);
  scene.Tick();
  ExpectNear(sign.transform().Forward(), Vector3::Left());
  reveal.gameObject().SetActive(false);
  // Moved while the other camera is hidden: from x = -30 the way to the sign is +x, which proves
  // both the return to this camera and that its position is read again.
  low.transform().SetPosition({-30, 5, 20});
  scene.Tick();
  ExpectNear(sign.transform().Forward(), Vector3::Right());
}

// Arrow_move -----------------------------------------------------------------------------------------

TEST_F(EffectsTest, ArrowBobsTenUpInHalfASecondEndlesslyAndStaysStillOnceHidden) {
  GameObject& arrow = Object("arrow", {3, 4, 5});
  auto& a = arrow.AddComponent<Arrow_move>();
  auto y = [&] { return arrow.transform().Position().y; };
  scene.RunFor(0.25);
  EXPECT_NEAR(y(), 9, 0.01) << "linear: half way at a quarter second";
  scene.RunFor(0.25);
  EXPECT_NEAR(y(), 14, 1e-3);
  scene.RunFor(0.5);
  EXPECT_NEAR(y(), 4, 1e-3) << "yo-yo back down";
  // Ten whole one-second cycles and a quarter second more, which is half way up again: 4 + 5 = 9.
  scene.RunFor(10.25);
  EXPECT_NEAR(y(), 9, 0.01) << "still going after many cycles";
  EXPECT_TRUE(a.ArrowTween.IsActive());

  arrow.SetActive(false);
  EXPECT_FALSE(a.ArrowTween.IsActive());
  // Hidden about half way up, so the resting height is near 9, not the starting 4.
  const float stopped = y();
  scene.RunFor(1.0);
  EXPECT_FLOAT_EQ(y(), stopped);
  arrow.SetActive(true);
  // 1.3 s is not a whole number of cycles, so a restarted bob would show as a changed height.
  scene.RunFor(1.3);
  EXPECT_FLOAT_EQ(y(), stopped) << "shown again, the arrow does not bob";
  EXPECT_NEAR(arrow.transform().Position().x, 3, 1e-5f);
}

// Material_Move --------------------------------------------------------------------------------------

TEST_F(EffectsTest, TextureOffsetScrollsWithGameTime) {
  struct Case {
    float speed;
    double seconds;
  };
  // The seconds of the cases add up, since the scene is not restarted: the second is checked at
  // 4.5 s, giving -2.25, and the third at 5 s, giving -10.
  const Case cases[] = {{0.5f, 1.0}, {0.5f, 3.5}, {2.0f, 0.5}, {0.0f, 2.0}, {-1.0f, 1.0}};
  GameObject& belt = Object("belt");
  auto& model = belt.AddComponent<Model>(MeshKind::Plane, Color::White());
  auto& m = belt.AddComponent<Material_Move>();
  m.Mat = &model;
  EXPECT_FLOAT_EQ(m.scrollSpeed, 0.5f);
  for (const Case& c : cases) {
    m.scrollSpeed = c.speed;
    scene.RunFor(c.seconds);
    SCOPED_TRACE("speed " + std::to_string(c.speed) + " at " + std::to_string(Time::time()));
    // The offset is the whole game time times the present speed, not a sum of steps, so a new
    // speed also rescales the time already passed.
    EXPECT_FLOAT_EQ(m.offset.x, -Time::time() * c.speed);
    EXPECT_FLOAT_EQ(m.offset.y, 0);
  }
  EXPECT_NEAR(Time::time(), 8.0f, 1e-4f) << "t counts from the start of the game, not per case";
}

// Active_Object --------------------------------------------------------------------------------------

TEST_F(EffectsTest, PopsInAfterItsDelayEveryTimeItIsShown) {
  const Vector3 size{2, 3, 4};
  GameObject& sign = Object("pop");
  auto& pop = sign.AddComponent<Active_Object>();  // enabled before its fields are set, as built
  pop.Size_Object = size;
  pop.W_Time = 0.5f;
  sign.SetActive(false);

  auto scale = [&] { return sign.transform().LocalScale(); };
  for (int showing = 0; showing < 3; ++showing) {
    SCOPED_TRACE("showing " + std::to_string(showing));
    // A scale the pop must discard: it has to read zero as soon as the object is shown, before a
    // tick runs.
    sign.transform().SetLocalScale({7, 7, 7});  // whatever it had
    sign.SetActive(true);
    ExpectNear(scale(), Vector3::Zero());
    scene.RunFor(0.45);
    ExpectNear(scale(), Vector3::Zero());  // still waiting
    // 0.05 s ends the 0.5 s wait and 0.2 s goes into the pop.
    scene.RunFor(0.05 + 0.2);
    const float expected = EaseValue(Ease::OutBounce, 0.2f / Active_Object::kPopSeconds);
    EXPECT_NEAR(scale().y, size.y * expected, 0.15f) << "out-bounce under way";
    scene.RunFor(0.35);
    ExpectNear(scale(), size);
    // Hidden part-way through the next pop on the second round.
    if (showing == 1) {
      // Shown again, the wait restarts: 0.7 s is 0.5 of waiting and 0.2 of the pop, so the hiding
      // after this block cuts the pop short and the third round must still start from zero.
      sign.SetActive(false);
      sign.SetActive(true);
      scene.RunFor(0.7);
    }
    sign.SetActive(false);
    scene.RunFor(0.3);
  }

  // Hidden mid-pop and shown again: the stale pop must not carry on from where it was.
  sign.SetActive(true);
  scene.RunFor(0.7);
  // Makes sure the pop was under way, or the checks below would not test a cut-short one.
  ASSERT_GT(scale().y, 0.1f);
  sign.SetActive(false);
  sign.SetActive(true);
  scene.RunFor(0.4);
  // 0.4 s is still inside the new 0.5 s wait; a pop left over from before would show a scale here.
  ExpectNear(scale(), Vector3::Zero());
  scene.RunFor(0.7);
  ExpectNear(scale(), size);
}

// Car_Move -------------------------------------------------------------------------------------------

namespace {
// One wait setting and what it should lead to: wait goes into Wait_time, and the car then waits
// firstWait before the first lap and laterWait before each later one.
struct CarCase {
  float wait;
  float firstWait;
  float laterWait;
};
// GoogleTest finds this by name and prints the case with it; without it a failure would show the
// struct's raw bytes.
void PrintTo(const CarCase& c, std::ostream* os) {
  *os << "wait " << c.wait;
}
class CarLoopTest : public EffectsTest, public ::testing::WithParamInterface<CarCase> {};
}  // namespace

TEST_P(CarLoopTest, DrivesToTheEndPointJumpsBackAndWaitsAgain) {
  const CarCase c = GetParam();
  GameObject& car = Object("car", {0, 0, 0});
  car.transform().SetEulerAngles({0, 90, 0});  // forward is +x
  auto& box = car.AddComponent<BoxCollider>();
  box.SetSize({1, 1, 1});
  box.SetIsTrigger(true);
  car.AddComponent<Rigidbody>();
  auto& drive = car.AddComponent<Car_Move>();
  drive.Speed = 60;
  drive.Wait_time = c.wait;

  GameObject& lamp = Object("lamp", {10, 0, 0});  // not an end point: driven through
  // Apart from its place, the tag is all that sets the lamp apart from the end point, so the car
  // must choose by tag.
  lamp.SetTag("Untagged");
  lamp.AddComponent<BoxCollider>();
  GameObject& end = Object("end", {30, 0, 0});
  end.SetTag("End_Point");
  end.AddComponent<BoxCollider>();

  auto x = [&] { return car.transform().Position().x; };
  for (int lap = 0; lap < 3; ++lap) {
    SCOPED_TRACE("lap " + std::to_string(lap));
    const float wait = lap == 0 ? c.firstWait : c.laterWait;
    // Checked 0.1 s before and 0.1 s after the wait ends. That margin also absorbs the tick or so
    // between the jump back and the end of the previous lap.
    scene.RunFor(wait - 0.1);
    EXPECT_FALSE(drive.IsCarMove);
    EXPECT_FLOAT_EQ(x(), 0) << "parked at the start";
    scene.RunFor(0.2);
    EXPECT_TRUE(drive.IsCarMove);
    EXPECT_GT(x(), 0);
    // 29 units to touch the end point at 60 per second, plus a tick for the contact.
    scene.RunFor(28.0 / 60 - 0.1);
    EXPECT_TRUE(drive.IsCarMove) << "the lamp did not stop it";
    EXPECT_GT(x(), 20);
    EXPECT_NEAR(car.transform().Position().z, 0, 1e-4f) << "along its own forward";
    // At one unit per tick: the last unit to x = 29, a tick for the contact and one to spare.
    scene.RunFor(3.0 / 60);
    EXPECT_FALSE(drive.IsCarMove);
    EXPECT_FLOAT_EQ(x(), 0) << "back at the remembered position";
    EXPECT_FLOAT_EQ(drive.Wait_time, c.laterWait);
  }
}

// Of these waits only 2 changes after the first lap; 3 and 1 stay as they are.
INSTANTIATE_TEST_SUITE_P(Waits, CarLoopTest,
                         ::testing::Values(CarCase{2, 2, 4},  // the scene's 2 s cars: 2 then 4
                                           CarCase{3, 3, 3}, CarCase{1, 1, 1}));

// Demo_Vemlo -----------------------------------------------------------------------------------------

TEST_F(EffectsTest, TurnsTowardItsTargetAboutTheVerticalWithinNinetyDegrees) {
  struct Case {
    Vector3 target;
    float yaw;  // expected, degrees
  };
  // Targets behind are held at the nearer limit: {10, 0, -10} lies at 135 degrees and gives 90,
  // and {-1, 0, -10} at about -174 gives -90.
  const Case cases[] = {
      {{0, 0, 10}, 0},     {{10, 0, 10}, 45},  {{-10, 0, 10}, -45},  {{10, 0, 0}, 90},
      {{-10, 0, 0}, -90},  {{10, 0, -10}, 90}, {{-10, 0, -10}, -90}, {{1, 0, -10}, 90},
      {{-1, 0, -10}, -90}, {{10, 30, 10}, 45},  // above it: the pitch is dropped
  };
  GameObject& head = Object("head", {5, 2, 5});
  head.transform().SetEulerAngles({20, 170, 30});  // where it was does not matter
  GameObject& target = Object("target");
  auto& look = head.AddComponent<Demo_Vemlo>();
  EXPECT_FLOAT_EQ(look.Dis, 10);
  scene.Tick();  // no target: left alone
  ExpectNear(head.transform().EulerAngles(), {20, 170, 30}, 1e-3f);
  look.Cube = &target.transform();
  for (const Case& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.target.x) + "," + std::to_string(c.target.y) + "," +
                 std::to_string(c.target.z));
    target.transform().SetPosition(Vector3{5, 2, 5} + c.target);
    scene.Tick();
    ExpectNear(head.transform().Forward(), YawForward(c.yaw), 1e-3f);
    // An upright up vector shows that pitch and roll are gone, including the 20 and 30 the head
    // started with.
    ExpectNear(head.transform().Up(), Vector3::Up(), 1e-3f);
  }

  // Straight behind: the yaw reads 180 (or -180) and ends at one of the limits.
  target.transform().SetPosition({5, 2, -5});
  scene.Tick();
  const Vector3 f = head.transform().Forward();
  // Either limit is accepted, because 180 and -180 are the same direction.
  EXPECT_NEAR(std::fabs(f.x), 1, 1e-3f);
  EXPECT_NEAR(f.z, 0, 1e-3f);
}

// SatckManger and Cube -------------------------------------------------------------------------------

TEST_F(EffectsTest, StackSwaysOnlyWhenDrawnAndMirrorsWhenLeft) {
  GameObject& root = Object("root");
  auto& stack = root.AddComponent<SatckManger>();
  GameObject& low = Object("low");
  GameObject& high = Object("high");
  low.transform().SetParent(&root.transform());
  high.transform().SetParent(&root.transform());
  low.transform().SetLocalPosition({0, 0.25f, 3});
  high.transform().SetLocalPosition({0, 1.1f, 0});
  // The null entry must be skipped by Draw_R.
  stack.Stack_R = {&low.transform(), &high.transform(), nullptr};
  stack.amplitude = 2;

  scene.RunFor(1.0);
  EXPECT_FLOAT_EQ(low.transform().LocalPosition().x, 0) << "its update moves nothing";

  // Read after the last tick; Draw_R runs without a tick in between, so it sees the same time.
  const float t = Time::time();
  const float twoPi = 2 * std::numbers::pi_v<float>;
  stack.Draw_R();
  // A height of 0.25 puts the sway a quarter turn ahead: at t = 1 s, 2 * sin(pi / 2 + 1) is about
  // 1.08.
  EXPECT_NEAR(low.transform().LocalPosition().x, 2 * std::sin(0.25f * twoPi + t), 1e-5f);
  EXPECT_NEAR(high.transform().LocalPosition().x, 2 * std::sin(1.1f * twoPi + t), 1e-5f);
  EXPECT_FLOAT_EQ(low.transform().LocalPosition().y, 0.25f);
  EXPECT_FLOAT_EQ(low.transform().LocalPosition().z, 3);
  stack.Is_Left = true;
  stack.Draw_R();
  EXPECT_NEAR(high.transform().LocalPosition().x, -2 * std::sin(1.1f * twoPi + t), 1e-5f);
}

TEST_F(EffectsTest, CubeMarksItsFirstContact) {
  GameObject& cube = Object("cube");
  cube.AddComponent<BoxCollider>().SetIsTrigger(true);
  auto& mark = cube.AddComponent<Cube>();
  // Starts clear of the cube, so the first tick proves the flag is not raised without a contact.
  GameObject& ball = Object("ball", {5, 0, 0});
  ball.AddComponent<BoxCollider>();
  ball.AddComponent<Rigidbody>();
  scene.Tick();
  EXPECT_FALSE(mark.IS_Coll);
  ball.transform().SetPosition({0.5f, 0, 0});
  scene.Tick();
  EXPECT_TRUE(mark.IS_Coll);
}
