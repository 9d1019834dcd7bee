// The shop's layout and prices as plain data, read from the "map1", "map2", "economy", "hud" and
// "assistants" sections of assets/shop.json, with the missions, the tutorial and the record's
// prices of the same reading.
// The builder turns it into objects; nothing here touches a scene. A file that is missing or
// broken anywhere stops the start (ShopDataError, one line naming the member); there is no
// built-in stand-in shop. Defaults below are for members a station may leave out, not copies of
// the file's numbers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/GameData.h"
#include "game/meta/MetaSceneData.h"

class ShopData;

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
  /// A placer puts out two pickups at a time: offers of placer 2 come out on a second placer of
  /// the same rhythm, at its own spots, so all four kinds reach the shop.
  std::vector<Vector2> offerSpots;
  std::vector<Vector2> offerSpots2;
  struct Offer {
    std::string kind;
    float seconds = 60;
    int placer = 1;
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
  int notePool = 0;
  int pilePool = 0;
  /// Notes on a customer pile (ordinary and gold).
  int pileNotes = 0;
  int pileGoldNotes = 0;
};

/// A HUD element in the 1080 x 1920 reference canvas: anchor (fraction of the screen), offset from
/// it and size.
struct LayoutHudElement {
  Vector2 anchor;
  Vector2 offset;
  Vector2 size;
  /// 0: the element has no caption of its own.
  int fontSize = 0;
};

struct LayoutHud {
  LayoutHudElement coins;
  LayoutHudElement missionBar;
  LayoutHudElement joystick;
  float joystickRadius = 0;
  /// Camera offset from the player (world) and field of view.
  Vector3 cameraOffset;
  float cameraFov = 0;
  /// How much beyond a map's floor the view may show (the walls), and how far off the middle of
  /// the screen the player may be where the floor is smaller than the view (fractions of the way
  /// to the bottom, top and side edges).
  float cameraMargin = 0;
  Vector3 cameraKeep;
};

struct ShopLayout {
  LayoutMap map1;
  LayoutMap map2;
  LayoutEconomy economy;
  LayoutHud hud;
  /// Pets a hired pet carrier of either map fetches per trip (the "assistants" section); the
  /// player's own stack holds 3, and a carrier fetching fewer leaves a busy shop's beds empty.
  int assistantPetsPerTrip = 0;
  /// The missions and the tutorial, from the same reading as the rest.
  MetaSceneData meta;
  /// The record a fresh save starts from (the "record" section: price lists and hire prices).
  GameData record;

  const LayoutCounter* FindCounter(int id) const;

  /// shop.json in the asset folder in use (AssetDir).
  static std::filesystem::path DefaultPath();
  /// The layout of this start's reading (ShopData::Current()); throws ShopDataError.
  static ShopLayout Load();
  /// The layout of `data`; throws ShopDataError naming the member at fault.
  static ShopLayout Read(const ShopData& data);
  /// A shop.json text (no overrides); `source` names it in errors. Throws ShopDataError.
  static ShopLayout Parse(std::string_view text, std::string source = "shop.json");
};
