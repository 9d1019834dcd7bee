#include "services/SDKCallback.h"

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/SDKInterface.h"

namespace {
// Copies the callback first: a handler may replace its own registration while it runs.
template <class F, class... Args>
void Fire(const F& field, Args&&... args) {
  if (auto handler = field) handler(std::forward<Args>(args)...);
}
}  // namespace

void SDKCallback::Awake() {
  if (!s_instance) s_instance = this;
}

SDKCallback::~SDKCallback() {
  if (s_instance == this) s_instance = nullptr;
}

void SDKCallback::recieveMessageFromAndroid(const std::string& json) {
  auto doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("type") || !doc["type"].is_number_integer()) {
    Log::Warning("SDKCallback: unreadable message from the channel SDK ignored (", json.size(), " bytes)");
    return;
  }
  const nlohmann::json& typeValue = doc["type"];
  // A number past int would wrap onto a meaningful type (2^32 + 7 onto 7, a paid reward).
  const bool inRange = typeValue.is_number_unsigned() ? typeValue.get<std::uint64_t>() <= INT_MAX
                                                      : typeValue.get<std::int64_t>() >= INT_MIN &&
                                                            typeValue.get<std::int64_t>() <= INT_MAX;
  if (!inRange) {
    Log::Warning("SDKCallback: message type ", typeValue.dump(), " is out of range; ignored");
    return;
  }
  const int type = typeValue.get<int>();
  std::string msg;
  if (auto it = doc.find("msg"); it != doc.end()) {
    if (it->is_string()) {
      msg = it->get<std::string>();
    } else if (it->is_number() || it->is_boolean()) {
      msg = it->dump();
    } else if (!it->is_null()) {
      // Only a plain value is a result code; printing a nested one would recurse as deep as the
      // channel's text goes.
      Log::Warning("SDKCallback: message of type ", type, " has a ", it->type_name(),
                   " for msg; read as empty");
    }
  }
  // The channel's text is outside input: log a bounded piece of it.
  Log::Debug("SDKCallback: type ", type, " msg \"", msg.substr(0, 200), msg.size() > 200 ? "...\"" : "\"");
  if (!m_sdk) {
    Log::Warning("SDKCallback: message of type ", type, " before the SDK exists; ignored");
    return;
  }
  switch (type) {
    case 0:
      Fire(m_sdk->OnInitSDKSuccessful);
      break;
    case 1:
      Fire(m_sdk->OnInitSDKFail);
      break;
    case 2:
      if (m_sdk->OnLoginSuccess) {
        Fire(m_sdk->OnLoginSuccess);
        IsLogin = true;
      }
      break;
    case 3:
      Fire(m_sdk->OnLoginFail);
      break;
    case 7:
      Fire(m_sdk->OnRewardVideo, msg);
      Fire(m_sdk->OnIntersClose, msg);
      break;
    case 4:
    case 11:
      break;
    default:
      Log::Debug("SDKCallback: message type ", type, " has no meaning here; ignored");
      break;
  }
}
