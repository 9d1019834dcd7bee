// The receiver of the native side's answers: a persistent component that parses each JSON text and
// dispatches it by type to the SDK interface's callback fields.
#pragma once

#include <string>

#include "engine/core/Component.h"

class SDKInterface;

class SDKCallback : public Component {
 public:
  /// Set by the SDK's login-success callback and by the start-up screen.
  bool IsLogin = false;
  /// The splash has been requested once this run.
  bool IsShowLogin = false;

  /// The receiver of the current scene; nullptr before the advert facade made one.
  static SDKCallback* Instance() { return s_instance; }

  /// Where callbacks go; the facade sets it when it creates the SDK.
  void SetTarget(SDKInterface* sdk) { m_sdk = sdk; }

  /// One answer of the native side: {"type": int, "msg": string}. Malformed or unknown texts are
  /// logged and dropped.
  void recieveMessageFromAndroid(const std::string& json);

  void Awake() override;
  ~SDKCallback() override;

 private:
  static inline SDKCallback* s_instance = nullptr;
  SDKInterface* m_sdk = nullptr;
};
