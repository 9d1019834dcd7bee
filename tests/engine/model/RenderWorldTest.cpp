// The draw-list query: which camera the scene is seen through, which parts are drawn where,
// what is left out, and how shadows, ribbons and particles come out.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/model/BlobShadow.h"
#include "engine/model/Camera.h"
#include "engine/model/CameraBlend.h"
#include "engine/model/FollowCamera.h"
#include "engine/model/LineRenderer.h"
#include "engine/model/ParticleBurst.h"
#include "engine/model/RenderWorld.h"
#include "engine/model/TrailRenderer.h"
#include "engine/ui/Canvas.h"

namespace {
// Compares axis by axis, so eps bounds each coordinate and not the distance between the points. An
// eps of 0 demands equal values.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// gtest builds a new fixture for each test, so scene and list start empty. Within a test the same
// list goes through several Collect calls, and the size checks after a later call hold only if
// Collect replaces the earlier contents.
struct RenderFixture : ::testing::Test {
  Scene scene;
  DrawList list;
  // The position is set before LookAt because the rotation depends on where the camera stands.
  Camera& MakeCamera(const char* name, int priority, Vector3 pos, Vector3 lookAt) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(pos);
    o.transform().LookAt(lookAt);
    Camera& c = o.AddComponent<Camera>();
    c.priority = priority;
    return c;
  }
  // The aspect is width over height, 0.5625, a portrait screen.
  void Collect() { RenderWorld::Collect(scene, 9.0f / 16.0f, list); }
};
}  // namespace

TEST(Matrix4, ViewAndProjectionPutWhatTheCameraFacesInFrontOfIt) {
  Vector3 eye{3, 10, -7};
  // Looking from the eye to the world origin puts the origin on the view axis, which the
  // projection checks below rely on.
  Quaternion rot = Quaternion::LookRotation(Vector3{0, 0, 0} - eye);
  Matrix4 view = Matrix4::View(eye, rot);
  ExpectNear(view.TransformPoint(eye), {0, 0, 0});
  Vector3 ahead = view.TransformPoint(eye + rot * Vector3{0, 0, 5});
  ExpectNear(ahead, {0, 0, -5});  // GL looks down -z
  ExpectNear(view.TransformPoint(eye + rot * Vector3::Right()), {1, 0, 0});
  ExpectNear(view.TransformPoint(eye + rot * Vector3::Up()), {0, 1, 0});

  // The view is applied first, then the projection. The origin is sqrt(9 + 100 + 49), about 12.6,
  // from the eye and on its axis, so x and y come out 0 and the depth falls strictly between -1
  // and 1.
  Matrix4 vp = Matrix4::Perspective(40, 0.5625f, 0.3f, 100) * view;
  Vector3 ndc = vp.TransformPoint({0, 0, 0});
  EXPECT_NEAR(ndc.x, 0, 1e-4);
  EXPECT_NEAR(ndc.y, 0, 1e-4);
  EXPECT_GT(ndc.z, -1);
  EXPECT_LT(ndc.z, 1);
  EXPECT_TRUE(RenderWorld::SphereVisible(vp, {0, 0, 0}, 0.1f));
  // The centre is 5 behind the eye, so a radius of 1 cannot reach into the view.
  EXPECT_FALSE(RenderWorld::SphereVisible(vp, eye - rot * Vector3{0, 0, 5}, 1));  // behind
  EXPECT_FALSE(RenderWorld::SphereVisible(vp, {500, 0, 0}, 1));
  // Same centre as the line above, but a radius of 600 reaches back across the 500 units to the
  // view: the sphere counts, not just its centre.
  EXPECT_TRUE(RenderWorld::SphereVisible(vp, {500, 0, 0}, 600));
}

TEST(Matrix4, TrsAgreesWithTransformPoint) {
  Scene s;
  GameObject& parent = s.CreateObject("p");
  parent.transform().SetPosition({1, 2, 3});
  // Turning about all three axes lets a differing rotation order show up as a mismatch.
  parent.transform().SetEulerAngles({10, 70, -20});
  parent.transform().SetLocalScale({2, 2, 2});
  const Transform& t = parent.transform();
  Matrix4 m = Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale());
  // The zero point checks the translation alone; the other two also bring in rotation and scale.
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.5f, -2, 4}})
    ExpectNear(m.TransformPoint(p), t.TransformPoint(p));
}

TEST_F(RenderFixture, HighestPriorityCameraWinsAndRevealCamerasSwitchByShowing) {
  // Without a camera Collect still fills in a view, marked as not coming from the scene.
  Collect();
  EXPECT_FALSE(list.camera.fromScene);

  Camera& main = MakeCamera("main", 0, {0, 12, -8}, {0, 0, 0});
  Camera& reveal = MakeCamera("reveal", 5, {20, 10, 0}, {20, 0, 8});
  // Hidden, the camera with priority 5 no longer counts and the one with priority 0 wins.
  reveal.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Active(scene), &main);

  reveal.gameObject().SetActive(true);
  EXPECT_EQ(Camera::Active(scene), &reveal);
  Collect();
  EXPECT_TRUE(list.camera.fromScene);
  ExpectNear(list.camera.position, {20, 10, 0});

  reveal.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Active(scene), &main);
  // Disabling the component takes a camera out just as hiding its object does. With the other one
  // still hidden, none is left.
  main.SetEnabled(false);
  EXPECT_EQ(Camera::Active(scene), nullptr);
  main.SetEnabled(true);

  // Equal priority: the one shown last.
  Camera& other = MakeCamera("other", 0, {1, 12, -8}, {0, 0, 0});
  EXPECT_EQ(Camera::Active(scene), &other);
  // Hiding and showing again makes this the latest shown, so the tie is not settled by creation
  // order.
  main.gameObject().SetActive(false);
  main.gameObject().SetActive(true);
  EXPECT_EQ(Camera::Active(scene), &main);
}

TEST_F(RenderFixture, PartsArePlacedInTheObjectsSpaceAndHiddenOnesLeftOut) {
  MakeCamera("cam", 0, {0, 12, -8}, {0, 0, 0});
  GameObject& bed = scene.CreateObject("bed");
  bed.transform().SetPosition({2, 0, 1});
  // A quarter turn about y carries local +z to world +x, so the expected points below come out
  // right only if scale, rotation and translation are applied in that order.
  bed.transform().SetEulerAngles({0, 90, 0});
  bed.transform().SetLocalScale({2, 2, 2});
  // The constructor arguments make the first part and Add appends a second, so this one object
  // yields two mesh entries, in that order.
  bed.AddComponent<Model>(MeshKind::RoundedBox, Color::Hex(0xff0000), Vector3{1, 0.3f, 2})
      .Add(MeshKind::Cylinder, Color::Hex(0x00ff00), {0.4f, 0.2f, 0.4f}, {0, 0.5f, 0.5f});
  GameObject& hidden = scene.CreateObject("hidden");
  hidden.AddComponent<Model>(MeshKind::Box, Color::White());
  hidden.SetActive(false);
  GameObject& off = scene.CreateObject("off");
  off.AddComponent<Model>(MeshKind::Box, Color::White()).SetEnabled(false);
  // The child is never switched off itself; it drops out only because its parent is hidden.
  GameObject& child = scene.CreateObject("child", &hidden.transform());
  child.AddComponent<Model>(MeshKind::Sphere, Color::White());

  Collect();
  ASSERT_EQ(list.meshes.size(), 2u);
  EXPECT_EQ(list.meshes[0].mesh, MeshKind::RoundedBox);
  EXPECT_EQ(list.meshes[0].color, Color::Hex(0xff0000));
  ExpectNear(list.meshes[0].world.TransformPoint({0, 0, 0}), {2, 0, 1});
  // Unit mesh corner (0.5 along local z) -> size 2 -> object scale 2 -> turned to +x.
  ExpectNear(list.meshes[0].world.TransformPoint({0, 0, 0.5f}), {4, 0, 1});
  // Offset (0, .5, .5) scaled by 2 and turned 90 degrees about y.
  ExpectNear(list.meshes[1].world.TransformPoint({0, 0, 0}), {3, 1, 1});

  hidden.SetActive(true);
  Collect();
  // Two bed parts, the shown object and its child make 4. The object with the disabled Model still
  // stays out.
  EXPECT_EQ(list.meshes.size(), 4u);  // the child comes back with its parent
}

TEST_F(RenderFixture, ParkedObjectsAreCulledAndSeeThroughPartsSortFarToNear) {
  MakeCamera("cam", 0, {0, 12, -8}, {0, 0, 0});
  GameObject& parked = scene.CreateObject("parked");
  parked.transform().SetPosition({0, -500, 0});
  parked.AddComponent<Model>(MeshKind::Capsule, Color::White());
  // Created in neither far-to-near nor near-to-far order, so the expected order can only come from
  // sorting. The camera stands at z = -8, so a larger z is farther away.
  for (float z : {-2.0f, 4.0f, 1.0f}) {
    GameObject& ghost = scene.CreateObject("ghost");
    ghost.transform().SetPosition({0, 0, z});
    // An alpha below 1 in the tint moves the part from the meshes to the see-through list.
    ghost.AddComponent<Model>(MeshKind::Sphere, Color::White()).tint = Color(1, 1, 1, 0.5f);
  }
  // Fully transparent: it lands in neither list, and it does not add to the culled count, which
  // stays at 1 for the parked object.
  GameObject& faded = scene.CreateObject("faded");
  faded.AddComponent<Model>(MeshKind::Sphere, Color::White()).tint = Color(1, 1, 1, 0);

  Collect();
  EXPECT_TRUE(list.meshes.empty());
  EXPECT_EQ(list.culled, 1);
  ASSERT_EQ(list.seeThrough.size(), 3u);
  // Column 3 of the world matrix holds the translation, so its z is the object's z.
  EXPECT_FLOAT_EQ(list.seeThrough[0].world.Column(3).z, 4.0f);
  EXPECT_FLOAT_EQ(list.seeThrough[1].world.Column(3).z, 1.0f);
  EXPECT_FLOAT_EQ(list.seeThrough[2].world.Column(3).z, -2.0f);
  EXPECT_FLOAT_EQ(list.seeThrough[0].color.a, 0.5f);
}

TEST_F(RenderFixture, FaceCameraModelsTurnWithTheView) {
  MakeCamera("cam", 0, {0, 12, -8}, {0, 0, 0});
  GameObject& sign = scene.CreateObject("sign");
  // This turn must leave no trace in the result, since the view replaces the object's own
  // rotation.
  sign.transform().SetEulerAngles({0, 123, 0});
  sign.AddComponent<Model>(MeshKind::Plane, Color::White()).faceCamera = true;
  Collect();
  ASSERT_EQ(list.meshes.size(), 1u);
  // The sign sits at the world origin, so the transformed point is already a direction. The camera
  // looks straight at it, which makes the way to the camera and the reversed view direction the
  // same.
  Vector3 towardCamera = (list.meshes[0].world.TransformPoint({0, 0, -1}) - Vector3{}).Normalized();
  ExpectNear(towardCamera, Vector3{0, 12, -8}.Normalized());
}

TEST_F(RenderFixture, ShadowsLieOnTheFloorAndFadeWithHeight) {
  MakeCamera("cam", 0, {0, 12, -8}, {0, 0, 0});
  GameObject& pet = scene.CreateObject("pet");
  pet.AddComponent<BlobShadow>(0.5f);
  pet.transform().SetPosition({1, 0, 0});
  Collect();
  ASSERT_EQ(list.shadows.size(), 1u);
  EXPECT_NEAR(list.shadows[0].center.y, 0.01f, 1e-4);
  EXPECT_FLOAT_EQ(list.shadows[0].alpha, 0.45f);
  float groundRadius = list.shadows[0].radius;

  // Raised to 3, the shadow keeps its floor height of 0.01 while both alpha and radius shrink.
  pet.transform().SetPosition({1, 3, 0});
  Collect();
  ASSERT_EQ(list.shadows.size(), 1u);
  EXPECT_NEAR(list.shadows[0].center.y, 0.01f, 1e-4);
  EXPECT_LT(list.shadows[0].alpha, 0.45f);
  EXPECT_LT(list.shadows[0].radius, groundRadius);

  // At height 7 the shadow has faded out entirely and gets no entry, rather than one with zero
  // alpha.
  pet.transform().SetPosition({1, 7, 0});
  Collect();
  EXPECT_TRUE(list.shadows.empty());
}

TEST_F(RenderFixture, FollowCameraEasesTowardItsTargetAtAFixedAngle) {
  GameObject& player = scene.CreateObject("player");
  // Starts away from the follow offset, so the snap on the first tick is visible. The player is at
  // the origin, so the snapped position equals the offset itself.
  Camera& cam = MakeCamera("cam", 0, {0, 0, 0}, {0, 0, 1});
  auto& follow = cam.gameObject().AddComponent<FollowCamera>();
  follow.target = &player.transform();
  scene.Tick();  // start snaps
  ExpectNear(cam.transform().Position(), follow.offset);
  Quaternion angle = cam.transform().Rotation();

  player.transform().SetPosition({10, 0, 0});
  scene.Tick();
  float x = cam.transform().Position().x;
  // One tick covers only part of the 10 units: more than 0.5, so it moves at once, but less than
  // 5, so it does not jump.
  EXPECT_GT(x, 0.5f);
  EXPECT_LT(x, 5.0f);
  EXPECT_LT(Quaternion::Angle(angle, cam.transform().Rotation()), 1e-3f);
  scene.RunFor(2.0);
  ExpectNear(cam.transform().Position(), Vector3{10, 0, 0} + follow.offset, 1e-3f);
}

TEST_F(RenderFixture, TrailsKeepRecentSamplesAndStartFreshWhenShownAgain) {
  GameObject& note = scene.CreateObject("note");
  auto& trail = note.AddComponent<TrailRenderer>();
  trail.time = 0.25f;
  for (int i = 0; i < 60; ++i) {
    // Moved before each tick, so the last sample is at 59 * 0.2 = 11.8.
    note.transform().SetPosition({i * 0.2f, 1, 0});
    scene.Tick();
  }
  // 0.25 s is 15 ticks: samples from the last 15-16 ticks remain.
  EXPECT_GE(trail.Samples().size(), 15u);
  EXPECT_LE(trail.Samples().size(), 17u);
  // Samples are kept oldest first, while the collected strip below runs the other way.
  ExpectNear(trail.Samples().back().position, {59 * 0.2f, 1, 0});

  MakeCamera("cam", 0, {5, 12, -8}, {5, 0, 0});
  Collect();
  ASSERT_EQ(list.strips.size(), 1u);
  // All strips share one point array, and first is where this strip begins in it.
  ExpectNear(list.stripPoints[static_cast<size_t>(list.strips[0].first)], {59 * 0.2f, 1, 0});  // newest first
  EXPECT_LT(list.strips[0].endColor.a, list.strips[0].color.a);

  // Resting: no new samples pile up, the old ones fade out.
  scene.RunFor(1.0);
  // After a rest four times as long as the trail time, one sample still remains.
  EXPECT_EQ(trail.Samples().size(), 1u);

  // The move happens while hidden. Dropping the samples keeps a streak from being drawn from 11.8
  // across to -50.
  note.SetActive(false);
  note.transform().SetPosition({-50, 1, 0});
  note.SetActive(true);
  EXPECT_TRUE(trail.Samples().empty());
}

TEST_F(RenderFixture, ParticleBurstsFlyAndDieOutTheSameEveryRun) {
  // Each run builds its own scene, so the two share no state and equal results mean the burst's
  // spread is repeatable.
  auto run = [](std::vector<Vector3>& where) {
    Scene s;
    GameObject& o = s.CreateObject("fx");
    o.transform().SetPosition({3, 0, 3});
    auto& burst = o.AddComponent<ParticleBurst>();
    burst.count = 12;
    burst.lifetime = 0.5f;
    burst.Play();
    EXPECT_EQ(burst.Particles().size(), 12u);
    // Half of the 0.5 s lifetime: all 12 particles are still alive, which the size check after
    // both runs confirms.
    s.RunFor(0.25);
    for (auto& p : burst.Particles()) where.push_back(p.position);
    for (auto& p : burst.Particles()) EXPECT_GT((p.position - Vector3{3, 0.5f, 3}).Magnitude(), 0.1f);
    // Brings the total to 0.55 s, past the lifetime, so the burst has ended by itself. The replay
    // after it is cut short by hiding the object.
    s.RunFor(0.3);
    EXPECT_FALSE(burst.isPlaying());
    burst.Play();
    o.SetActive(false);
    EXPECT_FALSE(burst.isPlaying());
  };
  std::vector<Vector3> a, b;
  run(a);
  run(b);
  ASSERT_EQ(a.size(), 12u);
  // With an eps of 0 the positions must match exactly, not just closely.
  for (size_t i = 0; i < a.size(); ++i) ExpectNear(a[i], b[i], 0);
}

TEST_F(RenderFixture, LinesInLocalSpaceFollowTheirObject) {
  MakeCamera("cam", 0, {0, 12, -8}, {0, 0, 0});
  GameObject& guide = scene.CreateObject("guide");
  guide.transform().SetPosition({1, 0, 2});
  auto& line = guide.AddComponent<LineRenderer>();
  line.SetPositions({{0, 0, 0}, {0, 0, 3}});
  // The points now count from the object: (0, 0, 3) plus (1, 0, 2) gives the (1, 0, 5) expected
  // below.
  line.useWorldSpace = false;
  GameObject& single = scene.CreateObject("single");
  single.AddComponent<LineRenderer>().SetPositions({{0, 0, 0}});  // nothing to draw with one point
  Collect();
  ASSERT_EQ(list.strips.size(), 1u);
  EXPECT_EQ(list.strips[0].count, 2);
  ExpectNear(list.stripPoints[1], {1, 0, 5});
}

TEST_F(RenderFixture, ShowingARevealCameraEasesTheViewOverAndBack) {
  Camera& main = MakeCamera("main", 0, {0, 12, -8}, {0, 0, 0});
  Camera& reveal = MakeCamera("reveal", 5, {30, 12, -8}, {30, 0, 0});
  reveal.gameObject().SetActive(false);
  CameraBlend blend;
  blend.duration = 0.5f;
  // Time is passed in by hand, so no ticks are needed. The active view is looked up on each call,
  // so a camera switch is noticed only at the next call, and the blend starts at that call's time.
  auto at = [&](float now) { return blend.Update(RenderWorld::ActiveView(scene, 0.5625f), now); };
  ExpectNear(at(0).position, {0, 12, -8});

  reveal.gameObject().SetActive(true);
  ExpectNear(at(1.0f).position, {0, 12, -8});  // the switch starts from what was shown
  EXPECT_TRUE(blend.blending());
  // 0.25 s into a 0.5 s blend, x must be well under way between 0 and 30.
  float mid = at(1.25f).position.x;
  EXPECT_GT(mid, 5);
  EXPECT_LT(mid, 25);
  ExpectNear(at(1.5f).position, {30, 12, -8});
  EXPECT_FALSE(blend.blending());
  ExpectNear(at(2.0f).position, {30, 12, -8});

  // Hidden again halfway back, the view turns round from where it is, without a jump.
  reveal.gameObject().SetActive(false);
  ExpectNear(at(3.0f).position, {30, 12, -8});
  float back = at(3.25f).position.x;
  reveal.gameObject().SetActive(true);
  // Asked at the same moment as the previous call, so the view must not have moved. The new blend
  // starts from there and takes its full 0.5 s, ending at 3.75.
  ExpectNear(at(3.25f).position, {back, 12, -8}, 1e-3f);
  ExpectNear(at(3.75f).position, {30, 12, -8});

  // No camera at all, then one: a cut, nothing to ease from.
  main.gameObject().SetActive(false);
  reveal.gameObject().SetActive(false);
  // The result is unused but the call matters: it lets the blend see a moment without a camera.
  // Without it the next call would ease over from the reveal view.
  at(4.0f);
  main.gameObject().SetActive(true);
  ExpectNear(at(4.1f).position, {0, 12, -8});
}

TEST_F(RenderFixture, BurstsOnHudElementsStayOutOfTheWorld) {
  MakeCamera("cam", 0, {0, 12, -8}, {0, 0, 0});
  GameObject& hud = scene.CreateObject("hud");
  hud.AddComponent<Canvas>();
  // The burst's own object has no Canvas; it counts as a HUD element through its parent.
  GameObject& el = scene.CreateObject("confetti", &hud.transform());
  auto& onHud = el.AddComponent<ParticleBurst>();
  GameObject& fx = scene.CreateObject("fx");
  auto& inWorld = fx.AddComponent<ParticleBurst>();
  // Equal counts make a leak plain: 10 particles instead of 5. No tick runs before Collect, as
  // Play creates the particles at once.
  onHud.count = inWorld.count = 5;
  onHud.Play();
  inWorld.Play();
  Collect();
  EXPECT_EQ(list.particles.size(), 5u);
}
