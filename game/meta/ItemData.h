// An offer pickup standing in the shop (trigger tagged "Item"). When the player stands still on
// it, a popup offers its power-up: free while the game-data record still holds free uses of it,
// otherwise for a rewarded advert (raised as the router's "AD_Type" flag). The timed-gift placer
// puts the pickups out and applies what they grant.
#pragma once

#include "engine/core/Component.h"

class Collider;
class Free_Gift;
class GameData;
class GameObject;
class PlayerData;

enum class Objectname { none = 0, Infinity = 1, Speed = 2, DoubleMoney = 3, Pigibank = 4 };

class ItemData : public Component {
 public:
  static constexpr float kCloseObjectDelay = 0.5f;
  static constexpr float kColliderBackDelay = 4.5f;
  static constexpr const char* kTag = "Item";

  Objectname CurrentObject = Objectname::none;
  /// Power-up number passed to Free_Gift::Call_MethodAd.
  int ID = 0;
  /// The power-up's duration in seconds.
  float Time_value = 0;
  /// The offer's popup (with a CanvasGroup), its action button (child 0 the free face, child 1 the
  /// advert face) and an object shown with it.
  GameObject* popup = nullptr;
  GameObject* Button = nullptr;
  GameObject* Object = nullptr;
  Free_Gift* Gift = nullptr;
  /// The pickup's trigger; this object's collider when left unset.
  Collider* colliders = nullptr;
  bool Is_OpenUi = false;
  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  /// Hooks the "Item" tag into the player's station triggers (once per process is enough).
  static void Install();

  void Awake() override;
  void OnEnable() override;

  /// The player stands still in the trigger and the popup is not open.
  void Open_ui();
  /// The popup's close button; also runs after an offer is taken.
  void close_ui();
  /// The popup's action button; `id` 1 plays a rewarded advert when no free use is left.
  void Watch_Ad(int id);

  void Close_Object();
  void oncoll();
  void Open_ui(GameObject* Ui, GameObject* Objec);
  void Close_ui(GameObject* Ui, GameObject* Objec);

  /// Free uses left of this offer in the record (0 for none or without a record).
  int FreeUses() const;

 private:
  /// Who opened the popup last, and who closed it and has not stepped off the pickup since.
  PlayerData* m_visitor = nullptr;
  PlayerData* m_heldFor = nullptr;
  bool Touches(const PlayerData& player) const;
  GameData* Record() const;
  int* FreeUsesField() const;
  void SetButtonClickable(bool clickable);
  void SetCollider(bool enabled);
  bool IsOffer() const;
};
