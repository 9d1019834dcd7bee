// The build's store channel, a scene-wide single component. Code asks it which channel it runs in
// instead of reading the option itself, so a scenario can switch channel by editing the scene.
#pragma once

#include "engine/core/Component.h"
#include "services/ChannelType.h"

class GameSetting : public Component {
 public:
  ChannelType appChannelType = ChannelType::XiaoMi;

  /// The scene's GameSetting; when the scene has none, logs "GameSettingis nothing" as an error
  /// and makes one on a new "GameSetting" object with the default channel.
  static GameSetting& Instance();
  /// The current instance without creating one (nullptr when none).
  static GameSetting* Existing() { return s_instance; }

  bool IsXiaoMi() const { return appChannelType == ChannelType::XiaoMi; }
  bool IsOppo() const { return appChannelType == ChannelType::Oppo; }
  bool IsVivo() const { return appChannelType == ChannelType::Vivo; }
  bool IsTiTaok() const { return appChannelType == ChannelType::TikTaok; }
  bool Is_233() const { return appChannelType == ChannelType::_233; }
  bool IsIos() const { return appChannelType == ChannelType::Ios; }
  bool IsHuawei() const { return appChannelType == ChannelType::Huawei; }
  bool IsHuaweiTest() const { return appChannelType == ChannelType::HuaweiTest; }
  bool IsNoAd() const { return appChannelType == ChannelType::NoAd; }

  void Awake() override;
  ~GameSetting() override;

 private:
  static inline GameSetting* s_instance = nullptr;
};
