// The built shop as the front ends see it: the one game-data record, and typed links to the
// player, the HUD and every station, so scenarios and the autoplay bot can find "counter 1 2" or
// "the dustbin" without searching names. It lives on the "Shop" root object the builder makes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/GameData.h"
#include "scene/ShopLayout.h"

class BoxCollider;
class Camera;
class Canvas;
class CharacterController;
class GameManager;
class GameObject;
class Joystick;
class SaveAndLoad;
class Scene;
class Text;
class Counter_Object;
class DogBad_Data;
class Dog_Manager;
class Door_Open;
class Bath_Tube;
class Cash_Counter;
class UiManager;
class Free_Gift;
class Room_Buy;
class SpwnePuppy;

/// One supply counter with the objects around it.
struct ShopCounter {
  int map = 1;
  int id = 0;
  std::string kind;
  GameObject* root = nullptr;
  GameObject* table = nullptr;
  GameObject* priceTag = nullptr;
  Text* priceText = nullptr;
  BoxCollider* pickupTrigger = nullptr;
  GameObject* assistant = nullptr;
  GameObject* upgradeStation = nullptr;
  std::vector<GameObject*> slots;
  Counter_Object* counter = nullptr;
  /// Where a player stands to pay for it and to take its items (world, on the floor).
  Vector3 standPoint;
  /// Where a player stands on its upgrade station.
  Vector3 upgradeStandPoint;
};

/// One pet bed.
struct ShopBed {
  int map = 1;
  int id = 0;
  GameObject* root = nullptr;
  DogBad_Data* bed = nullptr;
  /// The bed's middle on the floor: where a player stands to pay, lay a pet or serve it.
  Vector3 standPoint;
};

class Shop : public Component {
 public:
  /// The shop of a scene, or nullptr when none was built.
  static Shop* Of(const Scene& scene);

  /// The record every component of the scene shares.
  GameData record;
  ShopLayout layout;

  GameObject* player = nullptr;
  CharacterController* controller = nullptr;
  Joystick* joystick = nullptr;
  GameObject* mainCamera = nullptr;
  GameManager* manager = nullptr;
  SaveAndLoad* save = nullptr;
  Canvas* hud = nullptr;
  Text* coinText = nullptr;

  std::vector<ShopCounter> counters;
  GameObject* dustbin = nullptr;
  Vector3 dustbinStandPoint;
  std::vector<GameObject*> gifts;

  SpwnePuppy* spawner = nullptr;
  Dog_Manager* reception = nullptr;
  /// Where a player stands in the reception zone to be handed pets.
  Vector3 receptionStandPoint;
  std::vector<ShopBed> beds;

  Cash_Counter* checkout = nullptr;
  /// At the till, inside the checkout's zone.
  Vector3 checkoutStandPoint;
  struct Tub {
    int id = 0;
    Bath_Tube* tub = nullptr;
    /// In front of the tub, inside its zone.
    Vector3 standPoint;
  };
  std::vector<Tub> tubs;
  UiManager* panels = nullptr;
  /// The timed gift that puts the offer pickups out, and the second placer that puts out the
  /// other two kinds of offer on the same rhythm.
  Free_Gift* gift = nullptr;
  Free_Gift* offerPlacer2 = nullptr;
  /// The first map's hire slots 1 to 4 (pets, food, water, milk), hidden until hired.
  std::vector<GameObject*> assistants;

  /// The upgrade-and-hire table (hidden until revealed) and where a player stands in its zone.
  GameObject* upgradeTable = nullptr;
  Vector3 upgradeTableStandPoint;

  Door_Open* door = nullptr;
  /// In front of the door, on the first map's side.
  Vector3 doorStandPoint;
  /// The map the player is on, as the boundary strips by the door record it.
  int currentMap = 1;

  /// The second map: the purchase zone that buys into it (on the first map's side of the door,
  /// shown by the second-map reveal), its reception, its upgrade-and-hire table and its four
  /// hire slots. Its counters and beds are in `counters` and `beds` with map 2.
  Room_Buy* map2Room = nullptr;
  Vector3 map2RoomStandPoint;
  Dog_Manager* receptionMap2 = nullptr;
  Vector3 receptionMap2StandPoint;
  GameObject* upgradeTableMap2 = nullptr;
  Vector3 upgradeTableMap2StandPoint;
  std::vector<GameObject*> assistantsMap2;

  ShopCounter* Counter(int map, int id);
  ShopBed* Bed(int map, int id);
  /// The reception of map 1 or 2 (nullptr for another map or when not built).
  Dog_Manager* Reception(int map) const;
};
