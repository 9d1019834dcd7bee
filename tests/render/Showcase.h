// A small stand-in shop (floor, walls, player, beds, counters, notes, plants) built straight from
// engine parts, so the renderer's tests and the frame bench draw a busy scene without the game.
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
