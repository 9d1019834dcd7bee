// One reception point: free, a pet called and on its way, or a pet waiting to be taken.
#pragma once

#include "engine/core/Component.h"

class GameObject;

enum class Current_Stats { Empty = 0, Full = 1, Call = 2 };

class Bad_Area_Call : public Component {
 public:
  Current_Stats currentstats = Current_Stats::Empty;
  /// The pet called here (set by the pet when it starts walking, cleared when handed over).
  GameObject* Dog = nullptr;

  /// Seconds before a call the spawner could not serve is made again.
  static constexpr float kCallRetry = 2.0f;

  /// Asks the spawner for a pet of that map, then waits for it. A call the spawner cannot serve
  /// leaves the point calling, and is made again every kCallRetry seconds until a pet comes.
  void Call_Dog(int Map_no);
  void Give_Dog();
};
