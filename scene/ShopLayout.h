// The shop's layout and prices as plain data, read from the "map1", "map2", "economy" and "hud"
// sections of assets/shop.json. The builder turns it into objects; nothing here touches a scene.
// A missing or unreadable file gives the small built-in layout, so the game always starts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// A box standing on the floor: centre (x, z), footprint (width along x, depth along z), height.
struct LayoutBox {
  std::string name;
  Vector2 center;
  Vector2 size{10, 10};
  float height = 30;
  float yaw = 0;
};

/// A supply counter and the stations that belong to it. Positions are world (x, z).
struct LayoutCounter {
  int id = 0;
  /// "Food", "Water" or "Milk".
  std::string kind = "Food";
  int price = 0;
  bool demo = false;
  /// Which staged unlock shows this table ("" always shown, "second", "third").
  std::string reveal;
  Vector2 position;
  /// Table footprint; the front (where the player stands) faces +x.
  Vector2 size{20, 50};
  int slots = 6;
  /// The counter assistant's stock point and its stop at the back of the table.
  Vector2 stock;
  Vector2 tableStop;
  /// The assistant's upgrade station (a pad on the floor).
  Vector2 upgrade;
  /// The assistant slot its upgrade station serves (1..3).
  int assistantSlot = 1;
};

/// A station not built yet: where it goes, and its price when it has one.
struct LayoutSpot {
  std::string name;
  Vector2 position;
  Vector2 size{20, 20};
  int price = 0;
  int area = 0;
  int id = 0;
  /// Points that belong to it (the reception's waiting points, in the order they come into use;
  /// the checkout's queue, head first; a tub's pets' way in).
  std::vector<Vector2> points;
  /// The checkout's till (where it stands), the spot at its table and the cashier's place.
  Vector2 till;
  Vector2 tableStop;
  Vector2 cashier;
};

/// A walkable rectangle of floor.
struct LayoutFloor {
  Vector2 center;
  Vector2 size;
};

/// An area of beds: its zone on the floor (beds whose area id matches belong to it).
struct LayoutArea {
  int id = 1;
  Vector2 center;
  Vector2 size{100, 80};
};

struct LayoutGift {
  Vector2 position;
  int notes = 10;
};

struct LayoutMap {
  bool present = false;
  /// The walkable floor rectangle (centre and size).
  Vector2 floorCenter;
  Vector2 floorSize{300, 400};
  /// More floor beside the shop (the street customers come by).
  std::vector<LayoutFloor> extraFloors;
  std::vector<LayoutBox> walls;
  std::vector<LayoutBox> obstacles;
  Vector2 playerStart;
  float playerYaw = 0;
  std::vector<LayoutCounter> counters;
  Vector2 dustbin;
  std::vector<LayoutGift> gifts;
  // Kept for the stations that come later; the builder marks their places only.
  LayoutSpot reception;
  /// Where customers appear and where they walk off to.
  std::vector<Vector2> spawnPoints;
  std::vector<Vector2> homePoints;
  std::vector<LayoutArea> areas;
  /// Where the timed gift may put its offer pickups, and which offers (kind and seconds) it puts.
  std::vector<Vector2> offerSpots;
  struct Offer {
    std::string kind;
    float seconds = 60;
  };
  std::vector<Offer> offers;
  /// Where hired assistants are handed pets, wait without work, and come in from.
  std::vector<Vector2> assistantTakePoints;
  std::vector<Vector2> assistantPosts;
  Vector2 assistantEntrance;
  bool hasAssistantEntrance = false;
  std::vector<LayoutSpot> beds;
  LayoutSpot checkout;
  std::vector<LayoutSpot> tubs;
  LayoutSpot upgradeTable;
  LayoutSpot door;
  /// What the second-map reveal shows on this side of the door.
  LayoutSpot map2Purchase;
};

struct LayoutEconomy {
  int notePool = 90;
  int pilePool = 90;
  /// Notes on a customer pile (ordinary and gold).
  int pileNotes = 5;
  int pileGoldNotes = 5;
};

/// A HUD element in the 1080 x 1920 reference canvas: anchor (fraction of the screen), offset from
/// it and size.
struct LayoutHudElement {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 offset;
  Vector2 size{100, 100};
  int fontSize = 48;
};

struct LayoutHud {
  LayoutHudElement coins{{1, 1}, {-200, -90}, {320, 100}, 64};
  LayoutHudElement missionBar{{0.5f, 1}, {0, -220}, {640, 90}, 40};
  LayoutHudElement joystick{{0.5f, 0}, {0, 360}, {360, 360}, 0};
  float joystickRadius = 150;
  /// Camera offset from the player (world) and field of view.
  Vector3 cameraOffset{0, 360, -280};
  float cameraFov = 45;
};

struct ShopLayout {
  /// Pets a hired pet carrier fetches per trip (the "assistants" section); the player's own stack
  /// holds 3, and a carrier fetching fewer leaves a busy shop's beds empty.
  static constexpr int kDefaultPetsPerTrip = 3;

  LayoutMap map1;
  LayoutMap map2;
  LayoutEconomy economy;
  LayoutHud hud;
  /// Both maps' pet carriers; a missing or unusable value gives kDefaultPetsPerTrip (logged).
  int assistantPetsPerTrip = kDefaultPetsPerTrip;
  /// False when the file was missing or unreadable and the built-in layout stands in.
  bool fromFile = false;

  const LayoutCounter* FindCounter(int id) const;

  static std::filesystem::path DefaultPath();
  /// Reads the file; logs an error and returns BuiltIn() when it is missing or malformed.
  static ShopLayout Load(const std::filesystem::path& file = DefaultPath());
  /// Reads shop.json text; a malformed text logs an error (naming `source`) and gives BuiltIn().
  static ShopLayout Parse(std::string_view text, std::string_view source = "shop.json");
  /// A small first map with the three counters, enough to play the supply loop.
  static ShopLayout BuiltIn();
};
