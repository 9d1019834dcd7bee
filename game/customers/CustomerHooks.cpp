/*
 * Holds one hooks object, cleared in place so references stay valid.
 */
#include "game/customers/CustomerHooks.h"

CustomerHooks& CustomerHooks::Get() {
  static CustomerHooks hooks;
  return hooks;
}

void CustomerHooks::Reset() {
  Get() = CustomerHooks{};
}
