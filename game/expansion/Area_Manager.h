// One area of the shop: an ordered list of beds that become reachable once every bed of the
// previous area has been bought. A locked area shows its barrier and, when the player walks up,
// a notice with the number of beds still missing; an open area offers its beds one at a time
// (every bought bed plus the first unbought one).
//
// Areas keep no state of their own: lock state and reveals are recomputed from the beds at start
// and after every bed purchase (the bed station calls Next_Check and Open_One).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class Collider;
class GameObject;
class Text;

class Area_Manager : public Component {
 public:
  /// Seconds after start at which the beds are revealed.
  static constexpr float kOpenOneDelay = 1.5f;
  /// "Rate_Us" after the player asked to be reminded later, and what completing an area makes it.
  static constexpr int kRateRemindLater = 2;
  static constexpr int kRateAreaDone = 124;

  /// Area 1 is always unlocked.
  int Area_ID = 1;
  /// The area's beds (each carries a bed station), in reveal order.
  std::vector<GameObject*> Bad_List;
  Area_Manager* Next_Area = nullptr;
  Area_Manager* previes_Area = nullptr;
  /// The barrier shown while the area is locked.
  GameObject* Extan_Area = nullptr;
  /// The area's bed group, shown while the area is unlocked.
  GameObject* Bad = nullptr;
  GameObject* Notice = nullptr;
  Text* Notice_Text = nullptr;
  /// Seconds after start of the second lock check.
  float WaitTime = 1.0f;
  /// Not used by any behaviour.
  bool Is_open = false;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Every bed of Bad_List bought (true for an empty list).
  bool CheckPrivies() const;
  /// Beds of Bad_List not bought.
  int LockBad_check() const;
  /// Hides the unbought beds, then shows them in order up to and including the first unbought.
  void Open_One();
  /// After a bed purchase: opens the next area once this one is complete, reports the mission
  /// event and moves a "remind me later" rating marker on.
  void Next_Check();
  /// Shows the notice with the beds the previous area still lacks.
  void Check_notice_Data();

  /// The notice's text for `missing` beds, in the language shown.
  static std::string NoticeText(int missing);

 private:
  /// Barrier or bed group, from Area_ID and the previous area; with `unlockNext` the next area
  /// opens as well when this one is complete.
  void LockCheck(bool unlockNext);
  /// Hides the barrier and shows the bed group.
  void Unlock();
};
