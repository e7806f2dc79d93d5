#pragma once
#include <optional>
#include <string>

namespace netkit {

// The kit's settings as the scene gives them to the settings object (FunctionDefine).
//
// Scene values come from the asset "config/netkit.json" (its "FunctionDefine" object). Keys and
// secrets never come from the repository: they are read from the user's settings file (the
// --config file when given, else $XDG_CONFIG_HOME/bottles/settings.json, else
// ~/.config/bottles/settings.json), members "payCenterAppKey", "payCenterAppSecret",
// "messageEncryptKey", "authKey"; the environment variables BOTTLES_PAY_CENTER_APP_KEY,
// BOTTLES_PAY_CENTER_APP_SECRET, BOTTLES_MESSAGE_ENCRYPT_KEY and BOTTLES_AUTH_KEY override them.
// Secret values are never logged or shown. The same file may also set the scene values
// "payCenterUrl" (a string) and "isPayCenter" (true or false), which then override the asset's,
// so that a real deployment or a local test server can be named without editing the assets.
struct KitSettings {
  std::string payCenterUrl;
  std::string payCenterAppKey;
  std::string payCenterAppSecret;
  bool isOpenMessageEncrypt = false;
  std::string messageEncryptKey;
  std::string authKey;
  std::string buildCode;
  bool isPayCenter = false;
  std::string serverEmail;
};

// Where the user's settings file is looked for without --config; nothing when neither
// XDG_CONFIG_HOME nor HOME is set.
std::optional<std::string> DefaultUserSettingsPath();

// Loads the settings as above and reports, once, every key that is missing or has a length the
// feature needing it cannot use (names and lengths only). Never fails: what cannot be read is
// logged and left empty, and the game plays on without the features that need it.
KitSettings LoadKitSettings(const std::optional<std::string>& configPath);

// The start-up report of LoadKitSettings, on its own: one log line per unusable key.
void ReportKitSettings(const KitSettings& settings);

}  // namespace netkit
