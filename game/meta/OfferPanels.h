// The four offer popups (double money, infinite stack, piggy bank, speed) carry these: while a
// popup is shown the big native advert and the floating icon run beside it; when it hides the
// banner comes back.
#pragma once

#include "engine/core/Component.h"

class OfferPanel : public Component {
 public:
  static constexpr float kIconX = 0.05f;
  static constexpr float kIconY = 0.05f;
  void OnEnable() override;
  void OnDisable() override;
};

class DoubleMoneyPanel : public OfferPanel {};
class Infinity_PopupPanel : public OfferPanel {};
class PigBankPanel : public OfferPanel {};
class Player_SpeedPanel : public OfferPanel {};
