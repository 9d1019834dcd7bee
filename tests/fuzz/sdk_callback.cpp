// One answer of the channel SDK, as bytes of the JSON text the native side hands the receiver
// ({"type": int, "msg": string}), delivered to the receiver the advert facade makes, with handlers
// registered the way the game registers them (a rewarded video and an interstitial that pay on
// their result codes, login and init handlers).
// Rule beyond not crashing: a handler fires only for the one type number that names it, and a
// reward pays only on the code "1": no other text may pay the player or log them in.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/GameSetting.h"
#include "services/SDKCallback.h"
#include "services/SDKInterface.h"
#include "services/SDKManager.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

struct Calls {
  int init = 0, initFail = 0, login = 0, loginFail = 0, paid = 0, notPaid = 0, closed = 0;
  bool operator==(const Calls&) const = default;
};

// What the text must do, read independently of the receiver: the type as the exact number sent.
Calls Expected(const std::string& text) {
  Calls c;
  const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return c;
  const auto type = doc.find("type");
  if (type == doc.end() || !type->is_number_integer()) return c;
  if (type->is_number_unsigned() && type->get<std::uint64_t>() > 100) return c;
  const std::int64_t t = type->get<std::int64_t>();
  // The result code: a text, or a plain number or flag as printed; nested values read as empty.
  std::string msg;
  if (const auto m = doc.find("msg"); m != doc.end()) {
    if (m->is_string())
      msg = m->get<std::string>();
    else if (m->is_number() || m->is_boolean())
      msg = m->dump();
  }
  if (t == 0) c.init = 1;
  if (t == 1) c.initFail = 1;
  if (t == 2) c.login = 1;
  if (t == 3) c.loginFail = 1;
  if (t == 7) {
    c.paid = msg == "1";
    c.notPaid = msg == "0";
    c.closed = msg == "106";
  }
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  fuzz::QuietLog();
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  Scene scene(7);
  SDKManager::SetConnectivityProbe([] { return true; });
  scene.CreateObject("GameSetting").AddComponent<GameSetting>().appChannelType = ChannelType::XiaoMi;
  SDKManager& facade = SDKManager::Instance();
  SDKInterface& sdk = facade.sdk();
  SDKCallback* receiver = SDKCallback::Instance();
  FUZZ_CHECK(receiver != nullptr, "the facade made no receiver");

  Calls calls;
  sdk.OnInitSDKSuccessful = [&] { ++calls.init; };
  sdk.OnInitSDKFail = [&] { ++calls.initFail; };
  sdk.OnLoginSuccess = [&] { ++calls.login; };
  sdk.OnLoginFail = [&] { ++calls.loginFail; };
  facade.ShowReward([&] { ++calls.paid; }, [&] { ++calls.notPaid; });
  facade.ShowInters([&] { ++calls.closed; }, nullptr);

  receiver->recieveMessageFromAndroid(text);
  const Calls want = Expected(text);
  FUZZ_CHECK(calls == want, "a handler fired that the text does not name, or the named one did not");
  FUZZ_CHECK(receiver->IsLogin == (want.login == 1), "logged in without a login success");
  SDKManager::SetConnectivityProbe({});
  return 0;
}
