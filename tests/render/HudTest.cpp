// The renderer in a real GL context: the world lands where the camera says, the HUD's reference
// canvas is scaled into the window (letterboxed when the shape differs), world-space cards follow
// their object, and fades and captions show. Needs a display: ctest runs these on a virtual display
// (tests/on_xvfb.sh) (the plain discovery run skips them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/model/Camera.h"
#include "engine/model/DrawList.h"
#include "engine/model/Model.h"
#include "engine/model/ParticleBurst.h"
#include "engine/render/GameView.h"
#include "engine/render/HudRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/render/Showcase.h"

namespace {
struct Pixel {
  int r, g, b;
};

class WindowFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) return;
    s_window = new Window;
    s_view = new GameView;
    std::string error;
    WindowOptions o;
    o.vsync = false;
    if (!s_window->Open(o, error) || !s_view->Init(error)) {
      s_error = error;
      delete s_view;
      delete s_window;
      s_view = nullptr;
      s_window = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete s_view;
    delete s_window;
    s_view = nullptr;
    s_window = nullptr;
  }
  void SetUp() override {
    if (!s_window && s_error.empty()) GTEST_SKIP() << "no display (ctest runs this on a virtual display)";
    ASSERT_TRUE(s_window) << s_error;
  }

  /// Renders `scene` into a `w` x `h` framebuffer and keeps the pixels (top row first).
  void Render(Scene& scene) {
    m_w = s_window->width();
    m_h = s_window->height();
    s_view->Render(scene, m_w, m_h);
    s_view->Present();
    m_px = s_window->ReadPixels();
  }
  Pixel At(int x, int y) const {
    const std::uint8_t* c =
        &m_px[(static_cast<size_t>(y) * static_cast<size_t>(m_w) + static_cast<size_t>(x)) * 4];
    return {c[0], c[1], c[2]};
  }
  static bool Near(Pixel p, int r, int g, int b, int tol = 12) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
  }

  GameObject& Panel(Scene& s, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size, Color c) {
    GameObject& o = s.CreateObject("panel", &parent);
    UiRect& r = o.AddComponent<UiRect>();
    r.SetAnchors(anchor, anchor);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    o.AddComponent<Image>().SetColor(c);
    return o;
  }

  static Window* s_window;
  static GameView* s_view;
  static std::string s_error;
  int m_w = 0, m_h = 0;
  std::vector<std::uint8_t> m_px;
};
Window* WindowFixture::s_window = nullptr;
GameView* WindowFixture::s_view = nullptr;
std::string WindowFixture::s_error;
}  // namespace

TEST_F(WindowFixture, WorldShowsThroughTheCameraAndTheHudScalesIntoTheWindow) {
  Scene s;
  GameObject& cam = s.CreateObject("cam");
  cam.transform().SetPosition({0, 10, -10});
  cam.transform().LookAt({0, 0, 0});
  cam.AddComponent<Camera>().background = Color::Hex(0x202040);
  GameObject& box = s.CreateObject("box");
  box.AddComponent<Model>(MeshKind::Box, Color::Hex(0xff0000), Vector3{2, 2, 2});

  GameObject& hud = s.CreateObject("hud");
  hud.AddComponent<Canvas>();
  // A plain green square in the top-left corner of the 1080 x 1920 canvas: at 540 x 960 it covers
  // pixels 0..100 from the top-left corner.
  Panel(s, hud.transform(), {0, 1}, {100, -100}, {200, 200}, Color::Hex(0x00ff00));
  GameObject& faded = Panel(s, hud.transform(), {1, 0}, {-100, 100}, {200, 200}, Color::Hex(0xffffff));
  faded.AddComponent<CanvasGroup>().SetAlpha(0);
  Render(s);
  ASSERT_EQ(m_w, 540);
  ASSERT_EQ(m_h, 960);
  EXPECT_TRUE(Near(At(50, 50), 0, 255, 0, 2));
  EXPECT_TRUE(Near(At(120, 120), 0x20, 0x20, 0x40, 2)) << "outside the panel: the clear colour";
  Pixel centre = At(m_w / 2, m_h / 2);
  EXPECT_GT(centre.r, 120);  // the lit red box under the camera's aim
  EXPECT_LT(centre.g, 60);
  EXPECT_TRUE(Near(At(m_w - 50, m_h - 50), 0x20, 0x20, 0x40, 2)) << "an alpha-0 group draws nothing";
}

TEST_F(WindowFixture, CaptionsAndWorldCardsAreDrawn) {
  Scene s;
  GameObject& cam = s.CreateObject("cam");
  cam.transform().SetPosition({0, 10, -10});
  cam.transform().LookAt({0, 0, 0});
  cam.AddComponent<Camera>().background = Color::Black();

  // A white card hanging at the world origin, which the camera looks at: the middle of the view.
  GameObject& sign = s.CreateObject("sign");
  Canvas& card = sign.AddComponent<Canvas>();
  card.SetRenderMode(CanvasRenderMode::WorldSpace);
  card.SetSize({100, 100});
  card.SetWorldUnitsPerPixel(0.02f);
  GameObject& face = s.CreateObject("face", &sign.transform());
  face.AddComponent<UiRect>().SetStretch();
  face.AddComponent<Image>().SetColor(Color::Hex(0x0000ff));

  GameObject& hud = s.CreateObject("hud");
  hud.AddComponent<Canvas>();
  GameObject& label = s.CreateObject("label", &hud.transform());
  UiRect& r = label.AddComponent<UiRect>();
  r.SetAnchors({0.5f, 0}, {0.5f, 0});
  r.SetSizeDelta({1000, 200});
  r.SetAnchoredPosition({0, 150});
  Text& t = label.AddComponent<Text>("金币 <color=#ff0000>123</color>");
  t.SetFontSize(120);
  t.SetColor(Color::Hex(0x00ff00));
  Render(s);

  EXPECT_TRUE(Near(At(m_w / 2, m_h / 2), 0, 0, 255, 2)) << "the card faces the camera at its object";
  EXPECT_TRUE(Near(At(m_w / 2, 150), 0, 0, 0, 2)) << "nothing above the card";
  // The caption: green glyphs and a red number in the bottom band, nothing else there.
  int green = 0, red = 0;
  for (int y = m_h - 125; y < m_h - 25; ++y)
    for (int x = 0; x < m_w; ++x) {
      Pixel p = At(x, y);
      if (p.g > 200 && p.r < 60) ++green;
      if (p.r > 200 && p.g < 60) ++red;
    }
  EXPECT_GT(green, 300);
  EXPECT_GT(red, 200);
}

TEST_F(WindowFixture, AdvertCardCoversTheGameAndShowsItsCloseButton) {
  Scene s;
  GameObject& cam = s.CreateObject("cam");
  cam.AddComponent<Camera>().background = Color::Hex(0x00ff00);
  s_view->Render(s, s_window->width(), s_window->height());
  AdvertCard card;
  card.secondsLeft = 3.2f;
  card.length = 5;
  s_view->DrawAdvert(card, s_window->width(), s_window->height());
  s_view->Present();
  m_w = s_window->width();
  m_h = s_window->height();
  m_px = s_window->ReadPixels();
  std::string error;
  Png::Write(std::string(TUFTWICK_TEST_BINARY_DIR) + "/render-shots/advert.png", m_w, m_h, m_px.data(),
             error);

  // The bright game behind is dimmed everywhere.
  EXPECT_LT(At(5, m_h / 2).g, 80);
  float x, y, r;
  AdvertCard::CloseButton(m_w, m_h, x, y, r);
  EXPECT_GT(x, m_w * 0.7f);
  EXPECT_LT(y, m_h * 0.2f);
  Pixel centre = At(static_cast<int>(x), static_cast<int>(y));
  EXPECT_GT(centre.r, 200) << "the white cross of the close button";
  EXPECT_GT(centre.b, 200);
}

TEST_F(WindowFixture, StandInShopIsAFullPicture) {
  Scene s(3);
  Showcase::Build(s);
  s.Pause(false);
  s.RunTicks(90);
  Render(s);
  std::string error;
  Png::Write(std::string(TUFTWICK_TEST_BINARY_DIR) + "/render-shots/showcase.png", m_w, m_h, m_px.data(),
             error);
  const DrawList& l = s_view->lastDrawList();
  EXPECT_GT(l.meshes.size(), 100u);
  EXPECT_FALSE(l.shadows.empty());
  EXPECT_FALSE(l.strips.empty());
  // The joystick's pale knob sits near the bottom centre of the HUD, wherever it is pushed.
  int pale = 0;
  for (int y = m_h - 300; y < m_h - 60; ++y)
    for (int x = m_w / 2 - 120; x < m_w / 2 + 120; ++x) {
      Pixel p = At(x, y);
      if (p.r + p.g + p.b > 720) ++pale;
    }
  EXPECT_GT(pale, 1500);
}

TEST_F(WindowFixture, HudBurstsSparkleOverTheirElement) {
  Scene s;
  GameObject& cam = s.CreateObject("cam");
  cam.AddComponent<Camera>().background = Color::Black();
  GameObject& hud = s.CreateObject("hud");
  hud.AddComponent<Canvas>();
  GameObject& el = s.CreateObject("confetti", &hud.transform());
  el.AddComponent<UiRect>().SetSizeDelta({10, 10});  // the canvas centre: pixel (270, 480)
  auto& fx = el.AddComponent<ParticleBurst>();
  fx.count = 40;
  fx.color = Color::Hex(0xffff00);
  fx.endColor = Color::Hex(0xffff00);
  fx.Play();
  s.RunTicks(10);
  Render(s);
  int lit = 0, far = 0;
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) {
      Pixel p = At(x, y);
      if (p.r < 150 || p.g < 150 || p.b > 80) continue;
      ++lit;
      if (std::abs(x - m_w / 2) > 200 || std::abs(y - m_h / 2) > 300) ++far;
    }
  EXPECT_GT(lit, 100);
  EXPECT_EQ(far, 0);
}

TEST_F(WindowFixture, AmountsShowAGoldCoinWhereTheirDollarSignIs) {
  Scene s;
  GameObject& cam = s.CreateObject("cam");
  cam.AddComponent<Camera>().background = Color::Black();
  GameObject& hud = s.CreateObject("hud");
  hud.AddComponent<Canvas>();
  // Two labels in the left and right halves of the screen, left-aligned from their rects'
  // left edges: an amount and a plain number in the same green.
  auto label = [&](float x, const char* text) {
    GameObject& o = s.CreateObject("label", &hud.transform());
    UiRect& r = o.AddComponent<UiRect>();
    r.SetAnchors({0, 0.5f}, {0, 0.5f});
    r.SetPivot({0, 0.5f});
    r.SetSizeDelta({500, 200});
    r.SetAnchoredPosition({x, 0});
    Text& t = o.AddComponent<Text>(text);
    t.SetFontSize(140);
    t.SetAlignment(TextAlignment::MiddleLeft);
    t.SetColor(Color::Hex(0x00ff00));
  };
  label(20, "$50");
  label(560, "50");
  Render(s);
  // Gold: strong red, middling green, little blue. Only the amount's first ~120 canvas units
  // (60 pixels) hold it; the digits after it stay green.
  auto gold = [&](int x0, int x1) {
    int n = 0;
    for (int y = m_h / 2 - 40; y < m_h / 2 + 40; ++y)
      for (int x = x0; x < x1; ++x) {
        Pixel p = At(x, y);
        if (p.r > 180 && p.g > 100 && p.g < 230 && p.b < 120) ++n;
      }
    return n;
  };
  EXPECT_GT(gold(10, 80), 600) << "a coin stands where the amount's dollar sign was";
  EXPECT_EQ(gold(280, 540), 0) << "a plain number has no coin";
  int green = 0;
  for (int y = m_h / 2 - 40; y < m_h / 2 + 40; ++y)
    for (int x = 75; x < 260; ++x)
      if (Pixel p = At(x, y); p.g > 200 && p.r < 60) ++green;
  EXPECT_GT(green, 200) << "the amount's digits follow the coin";
}

TEST_F(WindowFixture, OneLineTextsWiderThanTheirBoxShrinkIntoIt) {
  Scene s;
  GameObject& cam = s.CreateObject("cam");
  cam.AddComponent<Camera>().background = Color::Black();
  GameObject& hud = s.CreateObject("hud");
  hud.AddComponent<Canvas>();
  // A 400-unit box (200 pixels) in the middle of the screen with a number far too long for it.
  GameObject& o = s.CreateObject("amount", &hud.transform());
  UiRect& r = o.AddComponent<UiRect>();
  r.SetSizeDelta({400, 120});
  Text& t = o.AddComponent<Text>("1234567890123");
  t.SetFontSize(100);
  t.SetWrap(false);
  t.SetColor(Color::Hex(0x00ff00));
  Render(s);
  int inside = 0, outside = 0;
  for (int y = m_h / 2 - 60; y < m_h / 2 + 60; ++y)
    for (int x = 0; x < m_w; ++x)
      if (Pixel p = At(x, y); p.g > 120) (x >= m_w / 2 - 101 && x <= m_w / 2 + 101 ? inside : outside)++;
  EXPECT_GT(inside, 300) << "the digits are drawn";
  EXPECT_EQ(outside, 0) << "nothing spills past the box";
}

// Station signs far down the view: their captions grow to a readable height on a 540 x 960
// window, and a sign near the edge of the screen slides in whole instead of being cut.
TEST_F(WindowFixture, WorldSignsStayReadableAndWholeOnScreen) {
  auto sign = [](Scene& s, Vector3 at, const char* caption) {
    GameObject& o = s.CreateObject("sign");
    o.transform().SetPosition(at);
    Canvas& c = o.AddComponent<Canvas>();
    c.SetRenderMode(CanvasRenderMode::WorldSpace);
    c.SetSize({160, 90});
    c.SetWorldUnitsPerPixel(caption ? 0.002f : 0.01f);
    if (caption) {
      GameObject& t = s.CreateObject("caption", &o.transform());
      t.AddComponent<UiRect>().SetStretch();
      t.AddComponent<Text>(caption).SetFontSize(36);
    } else {
      GameObject& face = s.CreateObject("face", &o.transform());
      face.AddComponent<UiRect>().SetStretch();
      face.AddComponent<Image>().SetColor(Color::Hex(0x0000ff));
    }
  };
  auto camera = [](Scene& s) {
    GameObject& cam = s.CreateObject("cam");
    cam.transform().SetPosition({0, 10, -10});
    cam.transform().LookAt({0, 0, 0});
    cam.AddComponent<Camera>().background = Color::Black();
  };
  // Rows and columns holding pixels that pass `ink`.
  auto extent = [this](auto ink, int& rows, int& cols, int& left) {
    int top = m_h, bottom = -1, right = -1;
    left = m_w;
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x)
        if (ink(At(x, y))) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    rows = bottom - top + 1;
    cols = right - left + 1;
  };
  auto white = [](Pixel p) { return p.r > 120 && p.g > 120 && p.b > 120; };
  auto blue = [](Pixel p) { return p.b > 200 && p.r < 60; };

  {
    Scene s;
    camera(s);
    sign(s, {0, 0, 0}, "加速1");  // 36 canvas units at 0.002 world units each: about 7 px
    Render(s);
    int rows = 0, cols = 0, left = 0;
    extent(white, rows, cols, left);
    EXPECT_GE(rows, 12) << "glyphs of a 16 px caption";
  }
  int wholeCols = 0;
  {
    Scene s;
    camera(s);
    sign(s, {0, 0, 0}, nullptr);
    Render(s);
    int rows = 0, left = 0;
    extent(blue, rows, wholeCols, left);
    ASSERT_GT(wholeCols, 60);
  }
  {
    // Its anchor 20 px in from the left edge: half the card would hang off the screen.
    Scene s;
    camera(s);
    const float halfView = std::sqrt(200.0f) * std::tan(20.0f * 3.14159265f / 180.0f) * (540.0f / 960.0f);
    const float pxPerWorld = 480.0f / (std::sqrt(200.0f) * std::tan(20.0f * 3.14159265f / 180.0f));
    sign(s, {-(halfView - 20.0f / pxPerWorld), 0, 0}, nullptr);
    Render(s);
    int rows = 0, cols = 0, left = 0;
    extent(blue, rows, cols, left);
    EXPECT_EQ(left, 0);
    EXPECT_GE(cols, wholeCols - 2) << "the whole card, slid in";
  }
}

// A button that cannot be pressed is drawn grey and flat; the same button pressable keeps its
// colour and stands on a darker lip.
TEST_F(WindowFixture, ButtonsThatCannotBePressedLookIt) {
  Scene s;
  GameObject& cam = s.CreateObject("cam");
  cam.AddComponent<Camera>().background = Color::Black();
  GameObject& hud = s.CreateObject("hud");
  hud.AddComponent<Canvas>();
  Button* buttons[2];
  for (int k = 0; k < 2; ++k) {
    GameObject& b = Panel(s, hud.transform(), {0.5f, 0.5f}, {0, k == 0 ? 300.0f : -300.0f}, {400, 160},
                          Color::Hex(0xf29a30));
    b.GetComponent<Image>()->SetSprite("button_orange");
    buttons[k] = &b.AddComponent<Button>();
  }
  buttons[1]->SetInteractable(false);
  Render(s);
  std::string error;
  Png::Write(std::string(TUFTWICK_TEST_BINARY_DIR) + "/render-shots/buttons.png", m_w, m_h, m_px.data(),
             error);
  // Face centres: 150 px above and below the middle of the 540 x 960 window.
  const Pixel live = At(m_w / 2, m_h / 2 - 150), idle = At(m_w / 2, m_h / 2 + 150);
  EXPECT_GT(live.r - live.b, 120) << "orange";
  EXPECT_LT(std::abs(idle.r - idle.b), 60) << "grey";
  // The live one's lip shows below its face; the idle one ends with its face.
  const Pixel underLive = At(m_w / 2, m_h / 2 - 150 + 44), underIdle = At(m_w / 2, m_h / 2 + 150 + 44);
  EXPECT_GT(underLive.r, 60);
  EXPECT_TRUE(Near(underIdle, 0, 0, 0, 30)) << underIdle.r << " " << underIdle.g << " " << underIdle.b;
}

TEST_F(WindowFixture, InAWideWindowNothingParkedBesideTheCanvasShows) {
  // The HUD parks things just outside its portrait canvas (an offer waiting off the left edge, the
  // tutorial portrait off the right). In a window wider than tall the margins are on screen.
  Scene s;
  GameObject& cam = s.CreateObject("cam");
  cam.AddComponent<Camera>().background = Color::Hex(0x202040);
  GameObject& hud = s.CreateObject("hud");
  hud.AddComponent<Canvas>();
  Panel(s, hud.transform(), {0, 0.5f}, {-150, 0}, {200, 200}, Color::Hex(0xff0000));  // parked left
  Panel(s, hud.transform(), {1, 0.5f}, {150, 0}, {200, 200}, Color::Hex(0x0000ff));   // parked right
  Panel(s, hud.transform(), {0.5f, 1}, {0, 150}, {200, 200}, Color::Hex(0xff00ff));   // parked above
  Panel(s, hud.transform(), {0, 0.5f}, {100, 0}, {200, 200}, Color::Hex(0x00ff00));   // in, at the edge
  Panel(s, hud.transform(), {1, 0.5f}, {-100, 0}, {200, 200}, Color::Hex(0xffff00));  // in, at the edge

  struct Shape {
    int w, h;
  };
  for (Shape shape : {Shape{1200, 700}, Shape{1260, 500}, Shape{400, 1000}}) {
    SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
    ASSERT_TRUE(s_window->SetSize(shape.w, shape.h));
    // Mesa takes the new size of the window's buffers at a swap, as the game's next frame does.
    Render(s);
    s_window->Swap();
    Render(s);
    std::string error;
    Png::Write(
        std::string(TUFTWICK_TEST_BINARY_DIR) + "/render-shots/wide-" + std::to_string(shape.w) + ".png", m_w,
        m_h, m_px.data(), error);
    const CanvasViewport vp = CanvasViewport::ForWindow({static_cast<float>(m_w), static_cast<float>(m_h)});
    auto at = [&](float cx, float cy) {
      Vector2 p = vp.CanvasToScreen({cx, cy});
      return At(std::clamp(static_cast<int>(p.x), 0, m_w - 1), std::clamp(static_cast<int>(p.y), 0, m_h - 1));
    };
    if (shape.w * 1920 > shape.h * 1080) {
      EXPECT_TRUE(Near(at(-150, 960), 0x20, 0x20, 0x40, 2)) << "left of the canvas: the world, not the HUD";
      EXPECT_TRUE(Near(at(1080 + 150, 960), 0x20, 0x20, 0x40, 2)) << "right of the canvas";
    }
    EXPECT_TRUE(Near(at(100, 960), 0, 255, 0, 2)) << "the HUD still reaches its own edge";
    EXPECT_TRUE(Near(at(1080 - 100, 960), 255, 255, 0, 2));
    // A wide window has margins beside the canvas, a tall one above and below it.
    if (shape.h * 1080 > shape.w * 1920) {
      EXPECT_TRUE(Near(at(540, 1920 + 150), 0x20, 0x20, 0x40, 2)) << "above the canvas";
    }
  }
  ASSERT_TRUE(s_window->SetSize(540, 960));
  s_window->Swap();
}

TEST_F(WindowFixture, KeptShaderProgramsDrawTheSamePictureAndDamagedOnesAreBuiltAgain) {
  namespace fs = std::filesystem;
  Scene s(3);
  Showcase::Build(s);
  s.Pause(false);
  s.RunTicks(90);
  // Each view is new, so none carries a camera blend or tile size over from another test.
  auto draw = [&](const std::string& cacheDir) {
    GameView view;
    std::string error;
    EXPECT_TRUE(view.Init(error, cacheDir)) << error;
    view.Render(s, s_window->width(), s_window->height());
    view.Present();
    return s_window->ReadPixels();
  };
  const std::vector<std::uint8_t> compiled = draw("");
  const fs::path dir = fs::path(TUFTWICK_TEST_BINARY_DIR) / "render-shader-cache";
  std::error_code ec;
  fs::remove_all(dir, ec);

  auto files = [&] {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  };
  auto rewrite = [&](const std::function<void(std::string&)>& spoil) {
    for (auto& [name, bytes] : files()) {
      spoil(bytes);
      std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
    }
  };
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;  // what happens to the kept files before the start
  };
  const Case cases[] = {
      {"the first start keeps every program", nullptr},
      {"a later start loads them", nullptr},
      {"cut short by a kill", [](std::string& b) { b.resize(b.size() / 3); }},
      {"overwritten with rubbish", [](std::string& b) { std::fill(b.begin(), b.end(), '\x5a'); }},
      {"kept for other sources or another driver", [](std::string& b) { b[16] = static_cast<char>(~b[16]); }},
      {"the driver's part damaged", [](std::string& b) { std::fill(b.begin() + 40, b.end(), '\x01'); }},
      {"empty", [](std::string& b) { b.clear(); }},
  };
  std::map<std::string, std::string> good;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.spoil) rewrite(c.spoil);
    const auto hudWritten = fs::last_write_time(dir / "hud.bin", ec);
    EXPECT_EQ(draw(dir.string()), compiled) << "the picture differs from compiled programs";
    if (!good.empty() && !c.spoil) {
      EXPECT_EQ(fs::last_write_time(dir / "hud.bin", ec), hudWritten) << "a good binary is not written again";
    }
    const auto kept = files();
    EXPECT_EQ(kept.size(), 3u) << "one binary per program, nothing left aside";
    for (const auto& [name, bytes] : kept) EXPECT_EQ(bytes.substr(0, 4), "TWPB") << name;
    // The driver writes the same binary for the same program: a spoiled file is replaced by it,
    // a good one is loaded as it is.
    if (good.empty()) good = kept;
    EXPECT_EQ(kept, good);
  }
  fs::remove_all(dir, ec);
}

TEST_F(WindowFixture, TheWorldIsLeftOutOnlyWhereAnOpaqueFullScreenPictureHidesAllOfIt) {
  struct Case {
    const char* what;
    const char* sprite;
    float alpha;
    Vector2 size;  // canvas units; the canvas is 1080 x 1920
    float degrees;
    Vector2 window;
    bool worldHidden;
  };
  const Case cases[] = {
      {"a loading screen", "loading_back", 1.0f, {1080, 1920}, 0, {540, 960}, true},
      {"a plain backdrop larger than the screen", "", 1.0f, {1300, 2100}, 0, {540, 960}, true},
      {"see-through", "loading_back", 0.97f, {1080, 1920}, 0, {540, 960}, false},
      {"rounded corners", "panel", 1.0f, {1080, 1920}, 0, {540, 960}, false},
      {"a pixel short of the edge", "loading_back", 1.0f, {1076, 1920}, 0, {540, 960}, false},
      {"turned", "loading_back", 1.0f, {1300, 2100}, 2, {540, 960}, false},
      {"a wide window shows the world beside the canvas",
       "loading_back",
       1.0f,
       {1080, 1920},
       0,
       {1200, 700},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(s_window->SetSize(static_cast<int>(c.window.x), static_cast<int>(c.window.y)));
    s_window->Swap();  // Mesa takes a new size of the window's buffers at a swap
    // The same screen over a world without and with a box: a drawn world costs the box's call.
    auto calls = [&](bool withBox) {
      Scene s;
      GameObject& cam = s.CreateObject("cam");
      cam.transform().SetPosition({0, 10, -10});
      cam.transform().LookAt({0, 0, 0});
      cam.AddComponent<Camera>().background = Color::Hex(0x202040);
      if (withBox)
        s.CreateObject("box").AddComponent<Model>(MeshKind::Box, Color::Hex(0xff0000), Vector3{2, 2, 2});
      GameObject& hud = s.CreateObject("hud");
      hud.AddComponent<Canvas>();
      GameObject& screen =
          Panel(s, hud.transform(), {0.5f, 0.5f}, {0, 0}, c.size, Color(0.2f, 0.6f, 0.9f, c.alpha));
      screen.GetComponent<Image>()->SetSprite(c.sprite);
      screen.transform().SetLocalEulerAngles({0, 0, c.degrees});
      Render(s);
      return s_view->lastDrawCalls();
    };
    const int without = calls(false), with = calls(true);
    EXPECT_EQ(with == without, c.worldHidden) << "draw calls " << without << " / " << with;
    if (c.worldHidden) {
      // Where the box would be, the picture shows as it would over a drawn world.
      EXPECT_TRUE(Near(At(m_w / 2, m_h / 2), 51, 153, 230, 14));
    }
  }
  ASSERT_TRUE(s_window->SetSize(540, 960));
  s_window->Swap();
}
