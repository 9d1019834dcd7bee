/*
 * Turns numeric arguments into msg text: ShowFloatIcon sends a JSON object with both coordinates,
 * CentermutualPush(2) the bare text "2".
 */
#include "services/SDKInterfaceAndroid.h"

#include <nlohmann/json.hpp>

void SDKInterfaceAndroid::ShowFloatIcon(float posx, float posy) {
  nlohmann::json pos{{"PosX", posx}, {"PosY", posy}};
  m_native.Call(channel_cmd::kShowFloatIcon, pos.dump());
}

void SDKInterfaceAndroid::CentermutualPush(int valueType) {
  m_native.Call(channel_cmd::kCentermutualPush, std::to_string(valueType));
}
