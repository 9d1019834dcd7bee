// The kind a counter gives and an assistant fetches, and what a counter asks of an assistant that
// takes items from it. Assistants (their own layer) implement AiItemTaker.
#pragma once

class GameObject;

enum class ItemGetType { Dog = 0, Food = 1, Milk = 2, Water = 3 };

/// An assistant seen from a supply counter's pick-up pass.
class AiItemTaker {
 public:
  virtual ~AiItemTaker() = default;
  /// The assistant walks (its Ai_move).
  virtual bool Ai_Moving() const = 0;
  /// Free item slots (its Capacity).
  virtual int FreeCapacity() const = 0;
  virtual ItemGetType GetType() const = 0;
  /// Takes a ready item onto its stack (marks it carried and lowers its free capacity).
  virtual void Take_Item(GameObject& item) = 0;
};
