// What plays over the stations: the car on the street, and the cues the manager shows during
// play: the hire cameras that follow a new worker in, the unpaid-bill hint at the till, the
// tutorial's upgrade pointer, the upgrade table's burst and the rate prompt.
#include "scene/detail/ShopBuild.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/Camera.h"
#include "engine/model/FollowCamera.h"
#include "engine/model/Model.h"
#include "engine/model/NewcomerFocus.h"
#include "engine/model/ParticleBurst.h"
#include "engine/model/PointAt.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/player/effects/Active_Object.h"
#include "game/player/effects/Car_Move.h"
#include "scene/Looks.h"
#include "scene/RatePromptCue.h"
#include "scene/Shop.h"

namespace ShopBuilder::detail {
namespace {

// A hire camera comes this much nearer than the game camera, along the same tilt.
constexpr float kHireCamNearer = 0.6f;
// The manager bobs the unpaid-bill arrow 0.2 of its parent's units: the arrow hangs under a
// holder of this scale, so the bob reads as a few world units.
constexpr float kBillArrowHolderScale = 25;
constexpr float kBillArrowHeight = 14;
const Color kBillArrowColor = Color::Hex(0xff5a4e);
const Color kUpgradePointerColor = Color::Hex(0xffd54a);

}  // namespace

// Motion around the shop: a car that drives along the street and comes round again. (A sign over
// the entrance would stand between the camera and the shop, which is seen from the street side.)
void Builder::BuildEffects() {
  const LayoutMap& map = m_layout.map1;
  const float south = map.floorCenter.y - map.floorSize.y / 2;
  const Vector2 street =
      map.extraFloors.empty() ? Vector2{map.floorCenter.x, south - 32} : map.extraFloors[0].center;
  const float streetHalf = (map.extraFloors.empty() ? map.floorSize.x : map.extraFloors[0].size.x) / 2;

  GameObject& car = Object("Car", nullptr, OnFloor({street.x - streetHalf - 40, street.y - 10}));
  car.transform().SetEulerAngles({0, 90, 0});  // forward = +x
  car.AddComponent<Model>(MeshKind::RoundedBox, Color::Hex(0xe2574c), Vector3{12, 7, 26}, Vector3{0, 5, 0})
      .Add(MeshKind::RoundedBox, Color::Hex(0xbfe3f2), {10, 5, 12}, {0, 10.5f, -1});
  auto& carBox = car.AddComponent<BoxCollider>();
  carBox.SetIsTrigger(true);
  carBox.SetSize({12, 10, 26});
  carBox.SetCenter({0, 5, 0});
  car.AddComponent<Rigidbody>();  // a moving trigger must be a body to meet the end point
  auto& drive = car.AddComponent<Car_Move>();
  drive.Speed = 80;
  drive.Wait_time = 2;  // 2 s before the first drive, 4 s before each later one
  GameObject& end = Object("Car_End", nullptr, OnFloor({street.x + streetHalf + 40, street.y - 10}));
  end.SetTag("End_Point");
  end.AddComponent<BoxCollider>().SetSize({6, 20, 40});
}

GameObject& Builder::HireCamera(const std::string& name, GameObject* worker) {
  const Vector3 offset = m_layout.hud.cameraOffset * kHireCamNearer;
  GameObject& o = Object(name, nullptr, worker ? worker->transform().Position() + offset : offset);
  auto& cam = o.AddComponent<Camera>();
  cam.priority = 10;
  cam.farClip = 3000;
  cam.fieldOfView = m_layout.hud.cameraFov;
  auto& follow = o.AddComponent<FollowCamera>();
  follow.offset = offset;
  follow.lookOffset = {0, 10, 0};
  follow.target = worker ? &worker->transform() : nullptr;
  o.SetActive(false);
  return o;
}

void Builder::BuildCues() {
  if (!m_manager) return;
  GameManager& gm = *m_manager;

  // Hiring cuts to a camera on the new worker walking in; the worker gives the view back when it
  // registers at its post. The assistants' camera turns to whichever of them was shown last.
  if (m_cashier) gm.Casher_Hire_Cam = &HireCamera("Casher_Hire_Cam", m_cashier);
  GameObject& aiCam = HireCamera("Assesten_HireCam", m_staff[0]);
  gm.Assesten_HireCam = &aiCam;
  auto& focus = Object("Assesten_HireCam_Focus").AddComponent<NewcomerFocus>();
  focus.camera = aiCam.GetComponent<FollowCamera>();
  for (GameObject* a : m_staff)
    if (a) focus.watched.push_back(a);

  // The unpaid-bill hint: an arrow over the till and a camera on it while the joystick is held.
  const LayoutSpot& checkout = m_layout.map1.checkout;
  if (m_shop->checkout) {
    const Vector3 till = OnFloor(checkout.till);
    GameObject& holder = Object("No_Bill_Hint", nullptr, till + Vector3{0, 27, 0});
    holder.transform().SetLocalScale(Vector3::One() * kBillArrowHolderScale);
    GameObject& arrow = Object("No_Bill_Arrow", &holder.transform());
    auto& look = arrow.AddComponent<Model>();
    Looks::Pointer(look, kBillArrowHeight, kBillArrowColor);
    Looks::Unscale(look, Vector3::One() * kBillArrowHolderScale);
    arrow.SetActive(false);
    gm.Arrow = &arrow;
    gm.Cam = RevealCamera("No_Bill_Cam", till);
  }

  // The tutorial's pointer: an arrow on the floor by the player showing the way to the upgrade
  // table (from the till, where it comes up, the table is out of view). And the burst when the
  // table has popped up.
  const LayoutSpot& table = m_layout.map1.upgradeTable;
  if (!table.name.empty() && m_shop->player) {
    GameObject& pointer = Object("Demo_Uprade_Arrow", &m_shop->player->transform());
    Looks::GroundArrow(pointer.AddComponent<Model>(), 10, 26, kUpgradePointerColor);
    pointer.AddComponent<PointAt>().target =
        &Object("Demo_Uprade_Target", nullptr, OnFloor(table.position)).transform();
    pointer.AddComponent<Active_Object>().Size_Object = Vector3::One();  // pops in when shown
    pointer.SetActive(false);
    gm.Demo_Uprade_Arrow = &pointer;
    auto& burst = Object("Upgrade_Particle", nullptr, OnFloor(table.position) + Vector3{0, 8, 0})
                      .AddComponent<ParticleBurst>();
    Looks::Style(burst, Looks::Burst::Confetti);
    gm.Upgrade_Particle = &burst;
  }

  if (gm.Rate_us) Object("Rate_Prompt_Cue").AddComponent<RatePromptCue>().panel = gm.Rate_us;
}

}  // namespace ShopBuilder::detail
