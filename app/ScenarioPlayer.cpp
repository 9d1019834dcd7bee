// Scenario commands that move the player as hands would (stick, walks, taps, the back key) and the
// queries over what the player has and sees: the carried stack, money, texts, buttons, objects.
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/Scenario.h"
#if TUFTWICK_HAS_WINDOW
#include "app/WindowFrontEnd.h"
#endif
#include "app/ScenarioGameParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/model/Camera.h"
#include "engine/model/ParticleBurst.h"
#include "engine/model/TrailRenderer.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Reachability.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/assistants/AI_Player.h"
#include "game/assistants/Ai_Assesten.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Cash_Counter.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/Dog_Manager.h"
#include "game/customers/SpwnePuppy.h"
#include "game/expansion/Door_Open.h"
#include "game/expansion/Room_Buy.h"
#include "game/expansion/UiManager.h"
#include "game/expansion/Workerupdate.h"
#include "game/meta/DemoGame.h"
#include "game/meta/Target_UI.h"
#include "game/objects/Counter_Object.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "scene/Pilot.h"
#include "scene/Shop.h"
#include "services/DesktopChannelSdk.h"
#include "services/SDKCallback.h"
#include "services/SDKManager.h"

namespace scenario_game {
namespace {

// `joystick X Y [for SECONDS]`: hold the stick (released again after SECONDS when given).
bool JoystickCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  double x = 0, y = 0, seconds = 0;
  const bool timed = w.size() == 5 && w[3] == "for";
  if ((w.size() != 3 && !timed) || !ScenarioRunner::ParseDouble(w[1], x) ||
      !ScenarioRunner::ParseDouble(w[2], y) || !(std::fabs(x) <= 1 && std::fabs(y) <= 1) ||
      (timed && !ScenarioRunner::ParseSeconds(w[4], seconds))) {
    error = "usage: joystick X Y [for SECONDS] (X and Y from -1 to 1)";
    return false;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return false;
  shop->joystick->SetAxes(static_cast<float>(x), static_cast<float>(y));
  if (timed) {
    runner.RunSeconds(seconds);
    if (runner.app()) shop->joystick->SetAxes(0, 0);
  }
  return true;
}

bool ReleaseCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return false;
  shop->joystick->SetAxes(0, 0);
  if (w.size() == 1) return true;
  // `stand SECONDS`: let go and wait there.
  double seconds = 0;
  if (w.size() != 2 || !ScenarioRunner::ParseSeconds(w[1], seconds)) {
    error = "usage: " + w[0] + (w[0] == "stand" ? " SECONDS" : "");
    return false;
  }
  runner.RunSeconds(seconds);
  return true;
}

// `walk_to STATION...`: steer along the mesh to the station and let go there. A walk that takes
// more than twice the path at walking speed (plus a margin) fails the script.
bool WalkToCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return false;
  Vector3 goal;
  if (!StationPoint(*shop, ScenarioArgs(w.begin() + 1, w.end()), goal, error)) return false;
  Pilot pilot(runner.app()->scene(), shop->player->transform(), *shop->joystick);
  if (!pilot.Go(goal)) {
    error = "no walkable way to the station";
    return false;
  }
  const float speed = std::max(10, shop->record.PlayerSpeed);
  const double limit = 2.0 * pilot.pathLength() / speed + 3.0;
  const long long ticks = std::llround(limit * kTicksPerSecond);
  for (long long t = 0; t < ticks && runner.app(); ++t) {
    if (pilot.Steer()) return true;
    if (!pilot.walking()) break;
    runner.RunTicks(1);
  }
  pilot.Stop();
  const Vector3 at = shop->player->transform().Position();
  char where[96];
  std::snprintf(where, sizeof where, "(%.1f, %.1f), goal (%.1f, %.1f)", at.x, at.z, goal.x, goal.z);
  error = "did not arrive within " + std::to_string(static_cast<int>(limit)) + " s; the player stands at " +
          where +
          (runner.app() && runner.app()->paused()           ? " (the game is paused)"
           : shop->manager && !shop->manager->IS_Game_Start ? " (the input gate is closed)"
                                                            : "");
  runner.MarkFailed();
  return false;
}

// `tap_force NAME`: presses the named button whatever covers it, as the runner always did (a
// button of that name that is active, pressed even off screen or under a pop-up).
bool TapForceCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 2) {
    error = "usage: tap_force OBJECT";
    return false;
  }
  if (!runner.RequireStarted(error)) return false;
  GameObject* target = nullptr;
  for (const auto& o : runner.app()->scene().objects())
    if (o->name() == w[1] && o->activeInHierarchy() && o->GetComponent<Button>()) target = o.get();
  if (!target) {
    error = "no button named '" + w[1] + "' on screen";
    return false;
  }
  if (!target->GetComponent<Button>()->Press()) {
    error = "button '" + w[1] + "' does not take taps now";
    return false;
  }
  return true;
}

// The objects a script names: NAME (every object of that name) or PARENT/CHILD (one child of the
// first PARENT; every offer has its own "Close").
std::vector<GameObject*> Named(Scene& scene, const std::string& name) {
  std::vector<GameObject*> found;
  const size_t slash = name.find('/');
  if (slash != std::string::npos) {
    GameObject* parent = scene.Find(name.substr(0, slash));
    Transform* child = parent ? parent->transform().Find(std::string_view(name).substr(slash + 1)) : nullptr;
    if (child) found.push_back(&child->gameObject());
    return found;
  }
  for (const auto& o : scene.objects())
    if (o->name() == name) found.push_back(o.get());
  return found;
}

// The one a query reads: the first shown one, else the first.
GameObject* OneNamed(Scene& scene, const std::string& name) {
  const std::vector<GameObject*> all = Named(scene, name);
  for (GameObject* o : all)
    if (o->activeInHierarchy()) return o;
  return all.empty() ? nullptr : all.front();
}

// Why a player would not see the object now; "" when they would. A HUD element must be drawn
// with its middle inside the window; any object must be active and not faded out entirely.
std::string WhyNotShown(Scene& scene, const GameObject& o) {
  if (!o.activeInHierarchy()) return "hidden";
  if (CanvasGroup::EffectiveAlpha(o) <= 0.0f) return "fully transparent";
  const std::optional<Rect2D> drawn = UiSystem::DrawnRect(o);
  if (!drawn) return o.GetComponent<UiRect>() ? "off screen" : "";
  const CanvasViewport& view = scene.System<UiSystem>().viewport();
  const Vector2 p = view.CanvasToScreen(drawn->Center());
  if (p.x < 0 || p.y < 0 || p.x > view.windowSize.x || p.y > view.windowSize.y) return "off screen";
  return "";
}

// Why a finger on the button's middle would not press it now; "" when it would.
std::string WhyNotPressable(Scene& scene, const GameObject& o) {
  const Button* button = o.GetComponent<Button>();
  if (!button) return "not a button";
  std::string why = WhyNotShown(scene, o);
  if (!why.empty()) return why;
  if (!UiSystem::DrawnRect(o)) return "off screen";
  if (!button->IsInteractable()) return "not interactable";
  const UiSystem::Hit hit = scene.System<UiSystem>().Raycast(UiSystem::DrawnRect(o)->Center());
  for (const Transform* t = &o.transform(); t; t = t->Parent())
    if (hit.button && &t->gameObject() == &hit.button->gameObject()) return "";
  return "covered by " +
         (hit.target ? "'" + hit.target->name() + "'" : std::string("nothing that takes taps"));
}

// `tap NAME`: a finger on the middle of the named button, as a player taps it. A button no finger
// could press now (hidden, off screen, faded out, not interactable, under another element) is a
// failed check naming why; a name no button has is a bad line.
bool TapCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 2) {
    error = "usage: tap OBJECT|PARENT/CHILD";
    return false;
  }
  if (!runner.RequireStarted(error)) return false;
  Scene& scene = runner.app()->scene();
  std::string why;
  bool anyButton = false;
  for (GameObject* o : Named(scene, w[1])) {
    if (!o->GetComponent<Button>()) continue;
    anyButton = true;
    const std::string reason = WhyNotPressable(scene, *o);
    if (reason.empty()) {
      if (scene.System<UiSystem>().ClickObject(*o)) return true;
      why = "not taking taps now";
    } else if (why.empty() || o->activeInHierarchy()) {
      why = reason;
    }
  }
  if (!anyButton) {
    error = "no button named '" + w[1] + "'";
    return false;
  }
  error = "button '" + w[1] + "' cannot be tapped: " + why;
  runner.MarkFailed();
  return false;
}

// `back`: the phone's back key (Escape), seen in the tick it runs.
bool BackCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 1) {
    error = "usage: back";
    return false;
  }
  if (!runner.RequireStarted(error)) return false;
  runner.app()->scene().System<InputState>().QueueBack();
  runner.RunTicks(1);
  return true;
}

// player items|pets|capacity|moving|x|z
std::optional<ScenarioValue> PlayerQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  static const char* kUsage =
      "usage: player items|pets|capacity|dogcapacity|moving|x|z|yaw | player item K y|rotx";
  int k = 0;
  const bool item = a.size() == 3 && a[0] == "item" && Int(a[1], k) && (a[2] == "y" || a[2] == "rotx");
  if (a.size() != 1 && !item) {
    error = kUsage;
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  const PlayerData* stack = shop->player->GetComponent<PlayerData>();
  const Player_Movment* mover = shop->player->GetComponent<Player_Movment>();
  const Vector3 at = shop->player->transform().Position();
  const std::string& what = a[0];
  if (item && stack) {
    if (k < 1 || k > static_cast<int>(stack->Item_list.size())) {
      error = "the player carries " + std::to_string(stack->Item_list.size()) + " items, not " + a[1];
      return std::nullopt;
    }
    const Transform& t = stack->Item_list[static_cast<size_t>(k - 1)]->transform();
    return ScenarioValue::Of(static_cast<double>(a[2] == "y" ? t.Position().y : t.LocalEulerAngles().x));
  }
  if (what == "x") return ScenarioValue::Of(static_cast<double>(at.x));
  if (what == "z") return ScenarioValue::Of(static_cast<double>(at.z));
  if (what == "yaw") return ScenarioValue::Of(static_cast<double>(shop->player->transform().EulerAngles().y));
  if (what == "moving" && mover) return ScenarioValue::Of(mover->Is_moving);
  if (stack) {
    if (what == "items") return ScenarioValue::Of(static_cast<double>(stack->Item_list.size()));
    if (what == "pets") return ScenarioValue::Of(static_cast<double>(stack->Dog_List.size()));
    if (what == "capacity") return ScenarioValue::Of(static_cast<double>(stack->Capacity));
    if (what == "dogcapacity") return ScenarioValue::Of(static_cast<double>(stack->DogCapacity));
  }
  error = kUsage;
  return std::nullopt;
}

std::optional<ScenarioValue> MoneyQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (!a.empty()) {
    error = "usage: money";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  return ScenarioValue::Of(static_cast<double>(shop->record.Money));
}

// path STATION...: the walk there across the navigation mesh from where the player stands, as
// "x z x z ..." (the station's stand point last); the window tests steer along it by hand.
std::optional<ScenarioValue> PathQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  Vector3 goal;
  if (!StationPoint(*shop, a, goal, error)) return std::nullopt;
  std::vector<Vector3> points;
  NavWorld& nav = runner.app()->scene().System<NavWorld>();
  if (!nav.FindPath(shop->player->transform().Position(), goal, points)) {
    error = "no walkable way to the station";
    return std::nullopt;
  }
  points.push_back(goal);
  std::string text;
  char xz[64];
  for (const Vector3& p : points) {
    std::snprintf(xz, sizeof xz, "%s%.2f %.2f", text.empty() ? "" : " ", p.x, p.z);
    text += xz;
  }
  return ScenarioValue::Of(text);
}

// screen OBJECT|PARENT/CHILD: the window pixel at the middle of a drawn HUD element, "x y" (a finger's tap).
std::optional<ScenarioValue> ScreenQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 1) {
    error = "usage: screen OBJECT";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  Scene& scene = runner.app()->scene();
  // PARENT/CHILD picks one of several buttons of the same name (every offer has its "Close").
  const size_t slash = a[0].find('/');
  GameObject* object = scene.Find(a[0].substr(0, slash));
  if (object && slash != std::string::npos) {
    Transform* child = object->transform().Find(std::string_view(a[0]).substr(slash + 1));
    object = child ? &child->gameObject() : nullptr;
  }
  const std::optional<Rect2D> drawn = object ? UiSystem::DrawnRect(*object) : std::nullopt;
  if (!drawn) {
    error = "'" + a[0] + "' is not on the screen";
    return std::nullopt;
  }
  const Vector2 p = scene.System<UiSystem>().viewport().CanvasToScreen(drawn->Center());
  char xy[64];
  std::snprintf(xy, sizeof xy, "%.0f %.0f", p.x, p.y);
  return ScenarioValue::Of(std::string(xy));
}

// panel open|back: the upgrade-and-hire panel's own flag, and which pop-up the back key closes
// (0 none, 1 settings, 2 upgrade and hire, 3 no internet).
std::optional<ScenarioValue> PanelQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (!runner.RequireStarted(error)) return std::nullopt;
  const UiManager* ui = UiManager::Instance;
  if (!ui || a.size() != 1 || (a[0] != "open" && a[0] != "back")) {
    error = ui ? "usage: panel open|back" : "the shop has no HUD manager";
    return std::nullopt;
  }
  return a[0] == "open" ? ScenarioValue::Of(ui->Is_open) : ScenarioValue::Of(static_cast<double>(ui->Back));
}

// A component's class name as the code spells it ("NavAgent", "Button").
std::string ComponentName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  std::free(plain);
  return name;
}

// object NAME active|exists|shown|x|z|scale|alpha|yaw|anim, object NAME enabled COMPONENT
std::optional<ScenarioValue> ObjectQuery(ScenarioRunner& runner, const ScenarioArgs& args,
                                         std::string& error) {
  static const char* kUsage =
      "usage: object NAME active|exists|shown|x|z|scale|alpha|yaw|anim | object NAME enabled COMPONENT";
  if (args.size() != 2 && !(args.size() == 3 && args[1] == "enabled")) {
    error = kUsage;
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  Scene& scene = runner.app()->scene();
  GameObject* object = OneNamed(scene, args[0]);
  const std::string& what = args[1];
  if (what == "exists") return ScenarioValue::Of(object != nullptr);
  if (!object) {
    error = "no object named '" + args[0] + "'";
    return std::nullopt;
  }
  const Transform& t = object->transform();
  if (what == "active") return ScenarioValue::Of(object->activeInHierarchy());
  if (what == "shown") return ScenarioValue::Of(WhyNotShown(scene, *object).empty());
  if (what == "x") return ScenarioValue::Of(static_cast<double>(t.Position().x));
  if (what == "z") return ScenarioValue::Of(static_cast<double>(t.Position().z));
  if (what == "scale") return ScenarioValue::Of(static_cast<double>(t.LocalScale().x));
  if (what == "alpha") return ScenarioValue::Of(static_cast<double>(CanvasGroup::EffectiveAlpha(*object)));
  if (what == "yaw") return ScenarioValue::Of(static_cast<double>(t.EulerAngles().y));
  if (what == "anim") {
    const Animator* animator = object->GetComponentInChildren<Animator>(true);
    if (!animator) {
      error = "'" + args[0] + "' has no animator";
      return std::nullopt;
    }
    return ScenarioValue::Of(animator->CurrentStateName());
  }
  if (what == "enabled") {
    for (const auto& c : object->components())
      if (ComponentName(*c) == args[2]) return ScenarioValue::Of(c->enabled());
    error = "'" + args[0] + "' has no component " + args[2];
    return std::nullopt;
  }
  error = kUsage;
  return std::nullopt;
}

// `effect NAME shown|particles|trail`: over every active object called NAME (NAME* for a prefix):
// how many are shown, the live particles of their bursts, or the most points one of their trails
// draws.
std::optional<ScenarioValue> EffectQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 2 || (a[1] != "shown" && a[1] != "particles" && a[1] != "trail")) {
    error = "usage: effect NAME shown|particles|trail";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  const bool prefix = !a[0].empty() && a[0].back() == '*';
  const std::string name = prefix ? a[0].substr(0, a[0].size() - 1) : a[0];
  double value = 0;
  for (const auto& o : runner.app()->scene().objects()) {
    if (!o->activeInHierarchy() || (prefix ? o->name().rfind(name, 0) != 0 : o->name() != name)) continue;
    if (a[1] == "shown") {
      value += 1;
    } else if (a[1] == "particles") {
      if (auto* p = o->GetComponent<ParticleBurst>()) value += static_cast<double>(p->Particles().size());
    } else if (auto* t = o->GetComponent<TrailRenderer>(); t && t->enabled()) {
      value = std::max(value, static_cast<double>(t->Samples().size()));
    }
  }
  return ScenarioValue::Of(value);
}

// `text NAME`: what the reader sees on a text (its own or its first child's), markup removed.
std::optional<ScenarioValue> TextQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 1) {
    error = "usage: text OBJECT|PARENT/CHILD";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  GameObject* o = OneNamed(runner.app()->scene(), a[0]);
  const Text* text = o ? o->GetComponent<Text>() : nullptr;
  if (o && !text) text = o->GetComponentInChildren<Text>(true);
  if (!text) {
    error = o ? "'" + a[0] + "' shows no text" : "no object named '" + a[0] + "'";
    return std::nullopt;
  }
  return ScenarioValue::Of(text->PlainText());
}

// `button NAME interactable`: whether a finger could press one of that name now.
std::optional<ScenarioValue> ButtonQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 2 || a[1] != "interactable") {
    error = "usage: button OBJECT interactable";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  Scene& scene = runner.app()->scene();
  bool any = false;
  for (GameObject* o : Named(scene, a[0])) {
    if (!o->GetComponent<Button>()) continue;
    any = true;
    if (WhyNotPressable(scene, *o).empty()) return ScenarioValue::Of(true);
  }
  if (!any) {
    error = "no button named '" + a[0] + "'";
    return std::nullopt;
  }
  return ScenarioValue::Of(false);
}

// `count NAME active`: how many objects of that name are active (NAME* for a prefix).
std::optional<ScenarioValue> CountQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 2 || a[1] != "active" || a[0].empty()) {
    error = "usage: count NAME active";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  const bool prefix = a[0].back() == '*';
  const std::string name = prefix ? a[0].substr(0, a[0].size() - 1) : a[0];
  double n = 0;
  for (const auto& o : runner.app()->scene().objects())
    if (o->activeInHierarchy() && (prefix ? o->name().rfind(name, 0) == 0 : o->name() == name)) n += 1;
  return ScenarioValue::Of(n);
}

std::optional<ScenarioValue> CameraQuery(ScenarioRunner& r, const ScenarioArgs& a, std::string& error) {
  if (!a.empty()) {
    error = "usage: camera";
    return std::nullopt;
  }
  if (!r.RequireStarted(error)) return std::nullopt;
  Camera* cam = Camera::Active(r.app()->scene());
  return ScenarioValue::Of(cam ? cam->gameObject().name() : std::string("none"));
}

const ScenarioCommandEntry kCommands[] = {
    {"joystick", "H V [for SECONDS]", "joystick 0 1 for 0.5",
     "hold the stick (H and V from -1 to 1), let go after SECONDS when given", JoystickCommand},
    {"release", "", "release", "let go of the stick", ReleaseCommand},
    {"stand", "SECONDS", "stand 1.5", "let go of the stick and wait there", ReleaseCommand},
    {"walk_to", "STATION...", "walk_to counter 1 1",
     "steer along a navmesh path to the station and let go there (fails when it does not arrive in time)",
     WalkToCommand},
    {"tap", "OBJECT|PARENT/CHILD", "tap Upgrade_Tab",
     "a finger on the middle of a button; one no finger could press now fails, naming why", TapCommand},
    {"tap_force", "OBJECT", "tap_force Close", "press an active button of that name whatever covers it",
     TapForceCommand},
    {"back", "", "back", "the phone's back key (Escape)", BackCommand},
};

const ScenarioQueryEntry kQueries[] = {
    {"money", "", "expect money >= 50", "the coins the HUD counts", MoneyQuery},
    {"player", "items|pets|capacity|dogcapacity|moving|x|z|yaw|item K y|rotx", "expect player item 1 y > 0",
     "the carried stack, the free item and pet slots, where the player is and faces; the K-th carried item "
     "from the bottom",
     PlayerQuery},
    {"text", "OBJECT|PARENT/CHILD", "expect text Cash_Prize contains $30",
     "the shown text of a UI object, markup removed", TextQuery},
    {"button", "OBJECT interactable", "expect button Ad_Button interactable == 1",
     "whether a finger could press one of that name now", ButtonQuery},
    {"object", "NAME active|exists|shown|x|z|scale|alpha|yaw|anim|enabled COMPONENT",
     "expect object Main_Ui alpha == 1",
     "an object: active, exists, shown (active, on screen, not faded out), where, local scale x, its groups' "
     "alpha, rotation about y, the animator's state, whether a component is enabled",
     ObjectQuery},
    {"count", "NAME active", "expect count Money* active > 0",
     "active objects of that name (NAME* for a prefix): pools, pets in tubs, notes in flight", CountQuery},
    {"camera", "", "expect camera == Main_Camera", "the name of the camera the player sees through",
     CameraQuery},
    {"effect", "NAME shown|particles|trail", "expect effect Cash_Particle particles > 0",
     "over every shown object of that name (NAME* for a prefix): how many, their live particles, the longest "
     "trail",
     EffectQuery},
    {"panel", "open|back", "expect panel back == 2",
     "the upgrade-and-hire panel's flag; the pop-up the back key closes (0 none, 1 settings, 2 upgrade and "
     "hire, 3 no internet)",
     PanelQuery},
    {"path", "STATION...", "expect path counter 1 1 contains .",
     "the walk there across the navmesh, `x z x z ...`", PathQuery},
    {"screen", "OBJECT|PARENT/CHILD", "expect screen SettingButton != none",
     "the window pixel at the middle of a HUD element, `x y`", ScreenQuery},
};

}  // namespace

const ScenarioGroup kPlayerGroup = {"player", kCommands, kQueries};

}  // namespace scenario_game
