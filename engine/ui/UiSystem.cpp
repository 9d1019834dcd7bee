#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"

Vector2 CanvasViewport::ScreenToCanvas(Vector2 p) const {
  return {(p.x - offset.x) / scale, (windowSize.y - offset.y - p.y) / scale};
}

Vector2 CanvasViewport::CanvasToScreen(Vector2 c) const {
  return {c.x * scale + offset.x, windowSize.y - offset.y - c.y * scale};
}

CanvasViewport CanvasViewport::ForWindow(Vector2 windowSize) {
  CanvasViewport v;
  v.windowSize = windowSize;
  const float sx = windowSize.x / Canvas::kReferenceWidth;
  const float sy = windowSize.y / Canvas::kReferenceHeight;
  v.scale = std::max(std::min(sx, sy), 1e-6f);
  v.offset = {(windowSize.x - Canvas::kReferenceWidth * v.scale) * 0.5f,
              (windowSize.y - Canvas::kReferenceHeight * v.scale) * 0.5f};
  return v;
}

UiSystem::UiSystem(Scene& scene) : m_scene(&scene) {
  // Created first, InputState ticks before this system in the Input phase, so a press reaches
  // the buttons and the joystick in the tick it happens.
  scene.System<InputState>();
}

void UiSystem::Register(Canvas& canvas) {
  if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end())
    m_canvases.push_back(&canvas);
}

void UiSystem::Register(Joystick& joystick) {
  if (std::find(m_joysticks.begin(), m_joysticks.end(), &joystick) == m_joysticks.end())
    m_joysticks.push_back(&joystick);
}

void UiSystem::StartPulse(Button& button) {
  if (std::find(m_pulsing.begin(), m_pulsing.end(), &button) == m_pulsing.end()) m_pulsing.push_back(&button);
}

void UiSystem::ReadInputState() {
  const InputState* in = m_scene->FindSystem<InputState>();
  if (!in) return;
  const Vector2 p = m_viewport.ScreenToCanvas(in->pointerPosition());
  if (in->pointerDown()) {
    PointerDown(p);
  } else if (in->pointerHeld() && p != m_lastPointer) {
    PointerDrag(p);
  }
  if (in->pointerUp()) PointerUp(p);
  m_lastPointer = p;
}

void UiSystem::ReadKeyboard() {
  const InputState* in = m_scene->FindSystem<InputState>();
  if (!in) return;
  auto held = [in](KeyCode a, KeyCode b) { return in->GetKey(a) || in->GetKey(b); };
  const float x = (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) -
                  (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
  const float y = (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) -
                  (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
  const bool anyKey = held(KeyCode::D, KeyCode::RightArrow) || held(KeyCode::A, KeyCode::LeftArrow) ||
                      held(KeyCode::W, KeyCode::UpArrow) || held(KeyCode::S, KeyCode::DownArrow);
  Joystick* j = ActiveJoystick();
  if (!j || j->dragging()) return;
  if (anyKey) {
    j->SetAxes(x, y);
    m_keyboardSteering = true;
  } else if (m_keyboardSteering) {
    // Only the release of the keys recentres: the bot and scenarios set axes of their own.
    j->SetAxes(0, 0);
    m_keyboardSteering = false;
  }
}

void UiSystem::Tick() {
  ReadInputState();
  std::vector<Pending> queue;
  queue.swap(m_queue);
  for (const Pending& p : queue) {
    switch (p.phase) {
      case PointerPhase::Down:
        PointerDown(p.point);
        break;
      case PointerPhase::Drag:
        PointerDrag(p.point);
        break;
      case PointerPhase::Up:
        PointerUp(p.point);
        break;
    }
  }
  ReadKeyboard();
  // Advance a copy: an action may start another pulse.
  std::vector<Button*> pulsing = m_pulsing;
  for (Button* b : pulsing) {
    if (!b->AdvancePulse()) continue;
    std::erase(m_pulsing, b);
    std::function<void()> then = std::move(b->m_pulseThen);
    b->m_pulseThen = nullptr;
    if (then) then();
  }
}

void UiSystem::OnPause(bool paused) {
  if (!paused) return;
  m_pressed = nullptr;
  if (Joystick* j = std::exchange(m_dragged, nullptr)) j->OnPointerUp(j->Base());
}

std::optional<Rect2D> UiSystem::DrawnRect(const GameObject& object) {
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (!canvas || !object.activeInHierarchy()) return std::nullopt;
  std::optional<Rect2D> found;
  canvas->Walk([&](const UiNode& n) {
    if (n.object == &object) found = n.drawn;
  });
  return found;
}

bool UiSystem::ClickObject(const GameObject& object) {
  const std::optional<Rect2D> r = DrawnRect(object);
  if (!r) return false;
  const Hit hit = Raycast(r->Center());
  if (!hit.button) return false;
  for (const Transform* t = &object.transform(); t; t = t->Parent())
    if (&t->gameObject() == &hit.button->gameObject()) return hit.button->Press();
  return false;
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> out = m_canvases;
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

namespace {

bool IsTarget(const GameObject& obj, Vector2 p, const Rect2D& drawn) {
  for (const auto& c : obj.components()) {
    if (!c->enabled()) continue;
    if (dynamic_cast<const Button*>(c.get())) {
      if (drawn.Contains(p)) return true;
    } else if (const auto* j = dynamic_cast<const Joystick*>(c.get())) {
      // Without a rect of its own, a joystick is the disc of its radius around the base.
      if (obj.GetComponent<UiRect>() ? drawn.Contains(p) : (p - j->Base()).Magnitude() <= j->radius())
        return true;
    } else if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
      if (g->raycastTarget() && drawn.Contains(p)) return true;
    }
  }
  return false;
}

}  // namespace

UiSystem::Hit UiSystem::Raycast(Vector2 p) const {
  Hit hit;
  std::vector<Canvas*> order = CanvasesInDrawOrder();
  std::vector<UiNode> nodes;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Canvas* canvas = *it;
    if (canvas->worldSpace() || !canvas->enabled() || !canvas->gameObject().activeInHierarchy()) continue;
    nodes.clear();
    canvas->Walk([&](const UiNode& n) { nodes.push_back(n); });
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
      if (!n->blocksRaycasts || !IsTarget(*n->object, p, n->drawn)) continue;
      hit.target = n->object;
      // Bubble up to the nearest handler within the canvas.
      for (const Transform* t = &n->object->transform(); t; t = t->Parent()) {
        GameObject& o = t->gameObject();
        if (Button* b = o.GetComponent<Button>(); b && b->enabled()) {
          hit.button = b;
          break;
        }
        if (Joystick* j = o.GetComponent<Joystick>(); j && j->enabled()) {
          hit.joystick = j;
          break;
        }
        if (&o == &canvas->gameObject()) break;
      }
      return hit;
    }
  }
  return hit;
}

bool UiSystem::Click(Vector2 canvasPoint) {
  const Hit hit = Raycast(canvasPoint);
  return hit.button && hit.button->Press();
}

void UiSystem::PointerDown(Vector2 canvasPoint) {
  m_pressed = nullptr;
  // A press without a release in between (a lost event): let the old drag go first.
  if (Joystick* old = std::exchange(m_dragged, nullptr)) old->OnPointerUp(canvasPoint);
  const Hit hit = Raycast(canvasPoint);
  if (hit.button) {
    m_pressed = hit.button;
    return;
  }
  Joystick* j = hit.joystick;
  if (!hit.target) {
    for (Joystick* candidate : m_joysticks)
      if (candidate->captureAnywhere() && candidate->isActiveAndEnabled()) {
        j = candidate;
        break;
      }
  }
  if (j) {
    m_dragged = j;
    j->OnPointerDown(canvasPoint);
  }
}

void UiSystem::PointerDrag(Vector2 canvasPoint) {
  if (!m_dragged) return;
  if (!m_dragged->gameObject().activeInHierarchy()) {
    m_dragged = nullptr;  // it let go when it was hidden
    return;
  }
  m_dragged->OnDrag(canvasPoint);
}

void UiSystem::PointerUp(Vector2 canvasPoint) {
  if (m_dragged) {
    m_dragged->OnPointerUp(canvasPoint);
    m_dragged = nullptr;
  }
  if (Button* pressed = std::exchange(m_pressed, nullptr)) {
    if (Raycast(canvasPoint).button == pressed) pressed->Press();
  }
}

void UiSystem::QueuePointer(PointerPhase phase, Vector2 canvasPoint) {
  m_queue.push_back({phase, canvasPoint});
}

Joystick* UiSystem::ActiveJoystick() const {
  for (Joystick* j : m_joysticks)
    if (j->isActiveAndEnabled()) return j;
  return nullptr;
}
