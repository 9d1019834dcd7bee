/*
 * Owns the SDL window, its OpenGL 3.3 context and one game controller, and turns SDL's event queue
 * into WindowEvent values. Open has to succeed first, because Poll, Swap and the size queries hand
 * the window straight to SDL; OpenGamepads does nothing before the video system is up. In a
 * running program Poll drains the queue and Swap presents what was drawn. The windowed size and
 * position are shared state: Open, Poll, ToggleFullscreen and SetSize refresh them through
 * NoteWindowed, and Placement reads them back.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

// sdlUp and padsUp record which subsystems this object started itself, so the destructor gives
// back just those.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SDL_GameController* pad = nullptr;
  bool sdlUp = false;
  bool padsUp = false;
  bool fullscreen = false;
  // The last windowed size and position, kept while fullscreen so that is what gets remembered.
  int windowedW = 0, windowedH = 0, windowedX = 0, windowedY = 0;
  // Set once a windowed size and position have been read; until then Placement leaves those fields
  // at their defaults.
  bool placed = false;

  // Fullscreen, minimised and maximised geometry is skipped, so the last ordinary size survives
  // those states. Both the flag and SDL's own state are tested because ToggleFullscreen flips the
  // flag before SDL switches, and the two can differ for a moment.
  void NoteWindowed() {
    if (fullscreen || !window) return;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
      return;
    SDL_GetWindowSize(window, &windowedW, &windowedH);
    SDL_GetWindowPosition(window, &windowedX, &windowedY);
    placed = true;
  }
};

namespace {
/// A remembered window goes back where it was only if a good part of it lands on a screen that is
/// still there (a second monitor may be gone), and never larger than that screen.
void FitToDesktop(int& x, int& y, int& w, int& h, bool& centred) {
  // Overlap needed in both directions. A 540-wide window at x = 1900 on a lone 1920-wide screen
  // overlaps by 1920 - 1900 = 20, which is under 64, so it is centred instead.
  constexpr int kVisible = 64;
  const int displays = SDL_GetNumVideoDisplays();
  SDL_Rect best{0, 0, 0, 0};
  bool onScreen = false;
  for (int i = 0; i < displays; ++i) {
    SDL_Rect r;
    // The usable area is preferred, the full bounds are the fallback, and a display that reports
    // neither is skipped.
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
    // The first display sets the size limit when the window is to be centred or no screen holds
    // enough of it.
    if (i == 0) best = r;
    // Negative when window and screen do not meet, which fails the test below just as a thin
    // overlap does.
    const int overlapW = std::min(x + w, r.x + r.w) - std::max(x, r.x);
    const int overlapH = std::min(y + h, r.y + r.h) - std::max(y, r.y);
    if (!centred && overlapW >= kVisible && overlapH >= kVisible) {
      best = r;
      onScreen = true;
      break;
    }
  }
  if (!onScreen) centred = true;
  // An empty rectangle means no bounds were found; the requested size then stands instead of
  // shrinking to zero.
  if (best.w > 0 && best.h > 0) {
    w = std::min(w, best.w);
    h = std::min(h, best.h);
  }
}
}  // namespace

Window::Window() : m(new Impl) {}

// Teardown runs opposite to set-up: the controller closes before its subsystem, the context goes
// before its window. Null handles and unset flags are skipped, so this also serves an Open that
// stopped halfway.
Window::~Window() {
  if (m->pad) SDL_GameControllerClose(m->pad);
  if (m->context) SDL_GL_DeleteContext(m->context);
  if (m->window) SDL_DestroyWindow(m->window);
  if (m->padsUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (m->sdlUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  delete m;
}

// SDL counts the starts of a subsystem, so Open can make the same call again without restarting
// video.
bool Window::StartVideoEarly() {
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool Window::Open(const WindowOptions& o, std::string& error) {
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  m->sdlUp = true;
  // SDL reads these attributes while creating the window and context, so they must be set before
  // create runs.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // A missing coordinate reads as 0 here but also sets centred, so that 0 is not used as a
  // position.
  int x = o.x.value_or(0), y = o.y.value_or(0), w = std::max(1, o.width), h = std::max(1, o.height);
  bool centred = !o.x || !o.y;
  FitToDesktop(x, y, w, h, centred);
  // Makes window and context as a pair. If the context fails, the window is destroyed and its
  // pointer cleared, because multisampling is fixed when a window is created and the retry needs a
  // new one. With samples = 4, create(4) runs first and create(0) only if that fails; with 0 there
  // is no second try.
  auto create = [&](int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    m->window = SDL_CreateWindow(o.title.c_str(), centred ? SDL_WINDOWPOS_CENTERED : x,
                                 centred ? SDL_WINDOWPOS_CENTERED : y, w, h,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m->window) m->context = SDL_GL_CreateContext(m->window);
    if (m->window && !m->context) {
      SDL_DestroyWindow(m->window);
      m->window = nullptr;
    }
    return m->context != nullptr;
  };
  // Some drivers refuse multisampled visuals: fall back to plain edges rather than no game.
  if (!create(o.samples) && !(o.samples > 0 && create(0))) {
    error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(m->window, m->context);
  // epoxy packs the version as major times ten plus minor, so 31 is reported as 3.1. The query
  // needs a current context, hence the call above.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  if (o.samples > 0) glEnable(GL_MULTISAMPLE);
  m->NoteWindowed();
  if (o.fullscreen) ToggleFullscreen();
  Log::Info("window: ", w, "x", h, o.fullscreen ? " (fullscreen)" : "", ", ",
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// Calls before Open or after a successful start return at once. A failed start is only logged and
// leaves padsUp false, so a later call tries again.
void Window::OpenGamepads() {
  if (m->padsUp || !m->sdlUp) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Info("window: no game controllers (", SDL_GetError(), ")");
    return;
  }
  m->padsUp = true;
  for (int i = 0; i < SDL_NumJoysticks() && !m->pad; ++i)
    if (SDL_IsGameController(i)) m->pad = SDL_GameControllerOpen(i);
}

namespace {
// Folds equivalent keys together, such as keypad Enter with Return. Unlisted keys become None, and
// Poll still passes those events on.
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_w:
      return KeyCode::W;
    case SDLK_a:
      return KeyCode::A;
    case SDLK_s:
      return KeyCode::S;
    case SDLK_d:
      return KeyCode::D;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_HOME:
    case SDLK_AC_HOME:
      return KeyCode::Home;
    default:
      return KeyCode::None;
  }
}
}  // namespace

void Window::Poll(std::vector<WindowEvent>& out) {
  SDL_Event e;
  int w = 0, h = 0;
  // SDL gives finger positions as fractions of the window, so its size is needed to bring them to
  // mouse units: with w = 540, a finger at 0.5 lands on x = 270.
  SDL_GetWindowSize(m->window, &w, &h);
  while (SDL_PollEvent(&e)) {
    using T = WindowEvent::Type;
    switch (e.type) {
      case SDL_QUIT:
        out.push_back({T::Quit});
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back({T::FocusLost});
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back({T::FocusGained});
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            out.push_back({T::Minimized});
            break;
          case SDL_WINDOWEVENT_RESTORED:
            out.push_back({T::Restored});
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            m->NoteWindowed();
            out.push_back({T::Resized});
            break;
          case SDL_WINDOWEVENT_MOVED:
            m->NoteWindowed();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
          // Auto-repeat is swallowed without toggling, so holding F11 switches once.
          if (!e.key.repeat) ToggleFullscreen();
          break;
        }
        {
          WindowEvent ev{e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, MapKey(e.key.keysym.sym)};
          ev.repeat = e.key.repeat != 0;
          out.push_back(ev);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, KeyCode::None,
                       static_cast<float>(e.button.x), static_cast<float>(e.button.y), 0});
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, so a hovering mouse sends nothing.
        if (!(e.motion.state & SDL_BUTTON_LMASK)) break;
        out.push_back({T::PointerMove, KeyCode::None, static_cast<float>(e.motion.x),
                       static_cast<float>(e.motion.y), 0});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        T t = e.type == SDL_FINGERDOWN ? T::PointerDown
              : e.type == SDL_FINGERUP ? T::PointerUp
                                       : T::PointerMove;
        // Adding 1 to the finger id keeps 0 free for the mouse: finger 0 becomes pointer 1.
        out.push_back({t, KeyCode::None, e.tfinger.x * static_cast<float>(w),
                       e.tfinger.y * static_cast<float>(h),
                       static_cast<std::int64_t>(e.tfinger.fingerId) + 1});
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, as opening expects; in the removal event it is an instance
        // id, hence the comparison there. The null check keeps a controller that is already open.
        if (!m->pad) m->pad = SDL_GameControllerOpen(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (m->pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m->pad)) == e.cdevice.which) {
          SDL_GameControllerClose(m->pad);
          m->pad = nullptr;
        }
        break;
      // Controller buttons are fed in as keys, so the receiver handles Escape and Return the same
      // way whatever device sent them.
      case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
          out.push_back({T::KeyUp, KeyCode::Escape});
        else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
          out.push_back({T::KeyUp, KeyCode::Return});
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
          out.push_back({T::KeyDown, KeyCode::Escape});
        else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
          out.push_back({T::KeyDown, KeyCode::Return});
        break;
      default:
        break;
    }
  }
}

void Window::Swap() {
  SDL_GL_SwapWindow(m->window);
}

// The geometry is noted first, while the window is still windowed. Flipping the flag before
// calling SDL makes NoteWindowed ignore the resize events that entering fullscreen causes.
void Window::ToggleFullscreen() {
  m->NoteWindowed();
  m->fullscreen = !m->fullscreen;
  SDL_SetWindowFullscreen(m->window, m->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Waits at most 100 rounds of 5 ms, about half a second. Pumping only gathers events, so they stay
// queued for the next Poll.
bool Window::SetSize(int width, int height) {
  SDL_SetWindowSize(m->window, width, height);
  // X applies a resize asynchronously: pump events until the drawable follows, for a while.
  for (int i = 0; i < 100 && (logicalWidth() != width || logicalHeight() != height); ++i) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
  m->NoteWindowed();
  return logicalWidth() == width && logicalHeight() == height;
}

WindowPlacement Window::Placement() const {
  WindowPlacement p;
  p.fullscreen = m->fullscreen;
  if (!m->placed) return p;
  // Only the size is limited here; the position goes out as noted, and FitToDesktop judges it at
  // the next Open.
  p.width = std::clamp(m->windowedW, WindowPlacement::kMinSize, WindowPlacement::kMaxSize);
  p.height = std::clamp(m->windowedH, WindowPlacement::kMinSize, WindowPlacement::kMaxSize);
  p.x = m->windowedX;
  p.y = m->windowedY;
  return p;
}

// Drawable pixels, unlike logicalWidth: at a scale of 2, a 540-wide window gives 1080 here.
int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(m->window, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(m->window, &w, &h);
  return h;
}

int Window::logicalWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(m->window, &w, &h);
  return w;
}

int Window::logicalHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(m->window, &w, &h);
  return h;
}

// The dead zone works per axis and does not rescale: a raw 4000 is about 0.12 and becomes 0, while
// 8000 passes as about 0.24. The clamp catches -32768, which divides to just below -1. SDL's y
// axis points down, so it is negated.
void Window::GamepadStick(float& x, float& y) const {
  x = y = 0;
  if (!m->pad) return;
  auto axis = [&](SDL_GameControllerAxis a) {
    float v = static_cast<float>(SDL_GameControllerGetAxis(m->pad, a)) / 32767.0f;
    return std::fabs(v) < 0.15f ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, v));  // sticks rest off-centre
  };
  x = axis(SDL_CONTROLLER_AXIS_LEFTX);
  y = -axis(SDL_CONTROLLER_AXIS_LEFTY);
}

// Strength is clamped before the cast so it fits 16 bits: 0.5 gives 32767. A negative ms becomes
// 0, since cast to unsigned it would turn into a huge duration.
bool Window::Rumble(float strength, int ms) {
  if (!m->pad) return false;
  auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  return SDL_GameControllerRumble(m->pad, level, level, static_cast<Uint32>(std::max(ms, 0))) == 0;
}

// Needs the context current and the window's own framebuffer bound for reading. Call it before
// Swap, after which the back buffer's contents are undefined.
std::vector<std::uint8_t> Window::ReadPixels() const {
  int w = width(), h = height();
  std::vector<std::uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL rows run bottom-up; images top-down.
  size_t row = static_cast<size_t>(w) * 4;
  std::vector<std::uint8_t> flipped(px.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(px.data() + row * static_cast<size_t>(h - 1 - y), row,
                flipped.data() + row * static_cast<size_t>(y));
  // Alpha is the fourth byte of a pixel (3, 7, 11 and so on); forcing it opaque keeps blending
  // leftovers out of the image.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  return flipped;
}

// The counter becomes a double before the division, so fractions of a millisecond are kept.
double Window::NowMs() {
  return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}
