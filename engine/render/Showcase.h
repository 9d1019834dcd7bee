// FALLBACK ONLY: a small stand-in shop (floor, walls, player, beds, counters, notes, plants) for
// when the game scene has no models yet, so `--screenshot` and the frame bench show what the
// renderer draws. Once the real shop is built from the scene data this is never used.
#pragma once

class Scene;
class GameObject;

class Showcase {
 public:
  /// Adds the stand-in shop, its camera and (when `withHud`) a HUD to `scene`. Returns the player.
  static GameObject& Build(Scene& scene, bool withHud = true);
  /// True when the scene already has something to draw.
  static bool SceneHasModels(Scene& scene);
};
