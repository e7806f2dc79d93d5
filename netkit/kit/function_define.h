#pragma once
#include <array>
#include <string>

#include "netkit/kit/scene_singleton.h"
#include "netkit/util/callback_def.h"
#include "platform/core/event.h"

namespace netkit {

struct Commodity;  // the coin pack of a deposit (netkit/kit/commodity.h)
struct KitSettings;

// The kit's settings object and the meeting point of deposit results. The settings are set
// with the scene (ApplySettings, before the scene begins) and never changed by code. When it is
// created it asks for the two Android permissions, sets the kit's clock from the device's Unix
// time and loads the local user id, drawing and storing one on the first launch.
class FunctionDefine : public SceneSingleton<FunctionDefine> {
  ENGINE_COMPONENT(FunctionDefine)
 public:
  // The preference that holds the user id; absent or 0 means none.
  static constexpr const char* kUserIdPref = "Fernwhistle_UserId";

  std::string payCenterUrl;  // base URL: the game server under "/api", the payment center "/api/v1"
  std::string payCenterAppKey;  // the app's identifier at the payment center
  std::string
      payCenterAppSecret;  // signs payment-center requests; AES key of the card page scripts
  bool isOpenMessageEncrypt = false;
  std::string messageEncryptKey;  // AES key text of the encrypted envelope (16, 24 or 32 bytes)
  std::string authKey;            // appended to the signing text of game-server requests
  std::string buildCode;
  bool isPayCenter =
      false;                // PayPal and Cash App through the payment center (else the game server)
  std::string serverEmail;  // the support address
  engine::Event<const Commodity&> chargeSuccessCallBackParams1;  // a coin pack was paid
  engine::Event<const Commodity&> chargeFailCallBackParams1;     // a deposit failed
  static constexpr std::array<const char*, 2> permissionStr = {
      "android.permission.READ_PHONE_STATE", "android.permission.ACCESS_NETWORK_STATE"};
  int userId = 0;  // 10000 to 49999 once created

  // Copies the settings into the fields (the scene's values and the user's keys).
  void ApplySettings(const KitSettings& settings);

  void Awake_() override;

  // Logs the failure and fires the failure event with the pack. The other arguments do not
  // change what it does.
  void OnChargeFailed(const Commodity& commodity, int errorCode, const std::string& errorMsg,
                      bool isCallBack);
  // Fires the success event with the pack.
  void OnChargeSucc(const Commodity& commodity);
};

}  // namespace netkit
