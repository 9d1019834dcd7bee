// Default objects of the reward side of the meta layer: the advert router, the welcome-back panel
// (the loading screen's welcome object), the timed-gift timer slots, the free-coin button, the
// four offer popups and the rate prompt, built under a screen-space canvas and wired to the game
// manager, the mission panel and the loading screen. The offer pickups stand in the shop, so the
// scene builder adds them and their spawn points with AddPickup and AddSpawnPoint. Layout is in
// reference-canvas units (1080 x 1920).
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "game/meta/ItemData.h"

class Free_Gift;
class Free_VideoAD;
class GameManager;
class GameObject;
class Loading;
class MaxADManager;
class Rate_Us;
class Scene;
class Target_UI;
class Transform;
class WelCome_Back;

namespace RewardsUi {

/// One offer popup and the controls a pickup binds to.
struct OfferPopup {
  GameObject* popup = nullptr;
  /// Action button: child 0 the free face, child 1 the advert face.
  GameObject* button = nullptr;
  GameObject* backdrop = nullptr;
  GameObject* close = nullptr;
};

struct Objects {
  MaxADManager* router = nullptr;
  WelCome_Back* welcome = nullptr;
  GameObject* welcomeObject = nullptr;
  Free_Gift* gift = nullptr;
  Free_VideoAD* freeCoins = nullptr;
  Rate_Us* rateUs = nullptr;
  /// Indexed by Objectname (entry 0 unused).
  std::array<OfferPopup, 5> offers{};
};

/// Builds and wires everything: the router serves the mission panel's double reward and the game
/// manager's interstitial call, the gift sits on the manager's object, the welcome panel becomes
/// the loading screen's welcome object and, when the scene has analytics, its play-period clock.
/// Call inside the scene's build batch. `missions` and `loading` may be null.
Objects Build(Scene& scene, Transform& canvas, GameManager& gm, Target_UI* missions, Loading* loading);

/// An offer pickup of `kind` (hidden until the gift places it) granting its power-up for
/// `seconds`; joins the gift's pickups and binds its popup's buttons.
ItemData& AddPickup(Objects& objects, Scene& scene, Objectname kind, float seconds);

/// A spot where the gift may place pickups (only while the spot's object is active).
Transform& AddSpawnPoint(Objects& objects, Scene& scene, Vector3 position, Transform* parent = nullptr);

}  // namespace RewardsUi
