#include "app/GameApp.h"

#include <chrono>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ReviewService.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveDir.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Strings.h"
#include "game/core/PrefKeys.h"
#include "game/core/ShopData.h"
#include "game/core/ShopDataOverrides.h"
#include "scene/ShopBuilder.h"
#include "scene/ShopLayout.h"
#include "services/ChannelType.h"
#include "services/DesktopChannelSdk.h"
#include "services/GameSetting.h"
#include "services/SDKManager.h"

Language ChooseLanguage(const Options& options) {
  if (options.lang)
    if (auto l = Strings::ParseLanguage(*options.lang)) return *l;
  // The player's own choice in the settings; a value we did not write is ignored, not trusted.
  if (PlayerPrefs::HasKey(PrefKeys::Tuftwick_Language)) {
    const std::string stored = PlayerPrefs::GetString(PrefKeys::Tuftwick_Language);
    if (auto l = Strings::ParseLanguage(stored)) return *l;
    Log::Warning("language: stored choice '", stored, "' is not zh or en; ignored");
  }
  // Runs without a window keep the game's own language, so logs and scenarios read the same
  // on every desktop.
  if (options.mode != Options::Mode::Window) return Language::zh;
  return Strings::FromEnvironment();
}

namespace {
const auto g_programStart = std::chrono::steady_clock::now();
}  // namespace

double GameApp::MsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_programStart).count();
}

GameApp::GameApp(Options options) : m_options(std::move(options)) {}

GameApp::~GameApp() {
  if (m_scene && !m_quit) Quit();
}

bool GameApp::Init(std::string& error) {
  NetworkMode network = NetworkMode::Auto;
  Reachability::ParseMode(m_options.network, network);
  Reachability::SetMode(network);
  SDKManager::SetConnectivityProbe([] { return Reachability::IsReachable(); });
  if (m_options.mode != Options::Mode::Window) {
    // Without a window nobody is there to look at a review dialog: it answers at once.
    ReviewService::Settings review = ReviewService::DefaultSettings();
    review.ticketTicks = 0;
    review.flowTicks = 0;
    ReviewService::SetDefaultSettings(review);
  }

  m_scene = std::make_unique<Scene>(m_options.seed);
  m_scene->MakeCurrent();

  m_saveDir = ResolveSaveDir(m_options.saveDir, error);
  if (m_saveDir.empty()) return false;
  // A store that cannot be opened still lets the game run in memory; the store logged why.
  m_scene->System<StoreSystem>().Open(m_saveDir);
  Strings::SetLanguage(ChooseLanguage(m_options));

  auto& setting = m_scene->CreateObject("GameSetting").AddComponent<GameSetting>();
  setting.appChannelType = ParseChannel(m_options.channel).value_or(ChannelType::XiaoMi);
  SDKManager& sdk = SDKManager::Instance();
  sdk.sdk();
  if (DesktopChannelSdk* desktop = sdk.desktop())
    desktop->SetOutcome(ParseAdvertOutcome(m_options.advert).value_or(AdvertOutcome::Watched));
  // This run's numbers: every reader of shop.json below sees them (main checked they fit).
  std::vector<ShopDataOverride> overrides;
  for (const std::string& text : m_options.overrides) {
    ShopDataOverride o;
    if (ShopDataOverrides::ParseAssignment(text, o, error)) overrides.push_back(std::move(o));
  }
  error.clear();
  // A station stores its price in the save the first time it is shown, so a changed price can
  // outlive the run on the save it played on: say so once.
  if (!overrides.empty())
    Log::Warning("shop data: ", overrides.size(),
                 " number(s) of shop.json changed for this run; stations seen for the "
                 "first time store their price in ",
                 m_saveDir.string(), " (use a scratch --save-dir)");
  ShopDataOverrides::Install(std::move(overrides));
  // The shop comes after the store (stations read their keys) and the SDK (start-up asks for adverts).
  ShopBuilder::Options shop;
  shop.assistants = true;
  try {
    ShopLayout layout = ShopLayout::Load();
    if (adjustLayout) adjustLayout(layout);
    ShopBuilder::Build(*m_scene, layout, shop);
  } catch (const ShopDataError& e) {
    // main read the file before anything started; this is a number a scenario's `set` put out of
    // range, or the file changed since.
    error = e.what();
    return false;
  }
  Log::Debug("start-up: shop built at ", MsSinceStart(), " ms");
  return true;
}

void GameApp::Begin() {
  m_scene->Pause(false);
}

void GameApp::Tick() {
  if (tape) tape->BeforeTick(*this);
  m_scene->Tick();
  if (tape) tape->AfterTick(*this);
}

void GameApp::Pause(bool paused) {
  if (tape) tape->OnPause(*this, paused);
  m_paused = paused;
  m_scene->Pause(paused);
}

void GameApp::Quit() {
  if (m_quit) return;
  m_quit = true;
  m_scene->Quit();
}

std::int64_t GameApp::ticks() const {
  return m_scene ? m_scene->tick() : 0;
}
