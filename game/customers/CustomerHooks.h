// The calls pets, owners, beds and the reception make into subsystems that are not part of this
// layer: the assistant dispatcher and assistants, the checkout, the purchase zones and the area
// sequencer. Each is wired by the subsystem that serves it (or by the scene) to its single
// instance; a hook left unset is skipped, so the customer loop runs in a shop without assistants,
// checkout or areas.
#pragma once

#include <functional>

class Charecter_Handle;
class GameObject;
class Transform;

struct CustomerHooks {
  // Assistant dispatcher (`AiPlayerHandle.Instance`) ------------------------------------------
  /// A pet on map `map` asks for food, water or milk (Add_Dog, Add_Dog_Water, Add_Dog_Milk).
  std::function<void(GameObject& dog, int map)> Add_Dog;
  std::function<void(GameObject& dog, int map)> Add_Dog_Water;
  std::function<void(GameObject& dog, int map)> Add_Dog_Milk;
  /// The pet has been given its item.
  std::function<void(GameObject& dog, int map)> Remove_Dog;
  /// The bed is no longer free.
  std::function<void(GameObject& bed, int map)> Remove_Bad;
  /// The player has served a bed or a pet.
  std::function<void(GameObject& obj)> Ai_Target_Set;
  /// Puts an empty bought bed on its map's empty-bed list (Ai_Empty_Bad / Ai_Empty_Bad_Medical)
  /// unless it is listed already.
  std::function<void(GameObject& bed, int map)> Add_Empty_Bad;

  // Assistants at the reception (the assistant's carry stack) -----------------------------------
  /// Free pet slots of the assistant object.
  std::function<int(GameObject& assistant)> Ai_DogCapacity;
  /// Whether the assistant is walking (Ai_move).
  std::function<bool(GameObject& assistant)> Ai_move;
  /// The assistant takes the pet onto its stack (Take_Dog).
  std::function<void(GameObject& assistant, GameObject& dog)> Ai_Take_Dog;

  // Checkout counter --------------------------------------------------------------------------
  /// Adds the owner to the checkout queue (Ad_CharecterLine); true when it got a place.
  std::function<bool(Charecter_Handle& owner)> Ad_CharecterLine;
  /// The owner's queue point as it joins (Target_Set) or moves up (ReTarget_Set).
  std::function<Transform*(Charecter_Handle& owner)> Target_Set;
  std::function<Transform*(Charecter_Handle& owner)> ReTarget_Set;
  /// The checkout's table point.
  std::function<Transform*()> Table_Point;
  /// The checkout's payment sequence for the owner first in its queue; 1 for a VIP owner.
  std::function<void(Charecter_Handle& owner, int vip)> Money_move;

  // Purchase zones and areas (the objects a bed links to) ----------------------------------------
  /// Area sequencer: look for the next area (Next_Check) / open its next piece (Open_One).
  std::function<void(GameObject& areaManager)> Next_Check;
  std::function<void(GameObject& areaManager)> Open_One;
  /// Purchase zone: the upgrade table (OPen_upgrade_Table), the second and third tables
  /// (Open_Table2, Open_Table3) and its own purchase state (Check_Buy).
  std::function<void(GameObject& room)> OPen_upgrade_Table;
  std::function<void(GameObject& room)> Open_Table2;
  std::function<void(GameObject& room)> Open_Table3;
  std::function<void(GameObject& room)> Check_Buy;

  /// The hooks in use; process-wide, set when the scene is built.
  static CustomerHooks& Get();
  /// Clears every hook (tests, a new scene).
  static void Reset();
};
