/*
 * Claims the single static slot, then wires the SDK's login and initialisation handlers before
 * asking the facade for the splash. The splash request is guarded by a flag on the callback
 * receiver, not on this object.
 */
#include "game/meta/FirstIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/SDKCallback.h"
#include "services/SDKInterface.h"
#include "services/SDKManager.h"

FirstIn* FirstIn::Instance = nullptr;

FirstIn::~FirstIn() {
  // Only the holder clears the slot, so destroying a duplicate leaves the live instance
  // registered.
  if (Instance == this) Instance = nullptr;
}

bool FirstIn::Init() {
  if (Instance && Instance != this) {
    // Nothing is destroyed during play: the duplicate is switched off for good instead.
    m_duplicate = true;
    gameObject().SetActive(false);
    return false;
  }
  Instance = this;
  return true;
}

void FirstIn::Awake() {
  if (!Init()) return;
  SDKManager& facade = SDKManager::Instance();
  SDKInterface& sdk = facade.sdk();  // also makes the callback receiver
  sdk.OnLoginSuccess = [] {
    Log::Info("登录成功,进入游戏...");
    if (SDKCallback* callback = SDKCallback::Instance()) callback->IsLogin = true;
  };
  sdk.OnLoginFail = [] { Log::Error("登录失败！"); };
  sdk.OnInitSDKSuccessful = [] { Log::Info("初始化成功，登录游戏"); };
  sdk.OnInitSDKFail = [] { Log::Error("SDK初始化失败！"); };
  SDKCallback* callback = SDKCallback::Instance();
  // Raising IsShowLogin before the request makes a later pass skip the splash.
  if (callback && !callback->IsLogin && !callback->IsShowLogin) {
    callback->IsShowLogin = true;
    facade.ShowSplash();
  }
}
