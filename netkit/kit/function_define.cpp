#include "netkit/kit/function_define.h"

#include "netkit/kit/commodity.h"
#include "netkit/kit/kit_settings.h"
#include "netkit/kit/permission.h"
#include "netkit/kit/server_time_tool.h"
#include "netkit/util/debug_log.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/player_prefs.h"
#include "platform/core/system_info.h"

namespace netkit {

void FunctionDefine::ApplySettings(const KitSettings& s) {
  payCenterUrl = s.payCenterUrl;
  payCenterAppKey = s.payCenterAppKey;
  payCenterAppSecret = s.payCenterAppSecret;
  isOpenMessageEncrypt = s.isOpenMessageEncrypt;
  messageEncryptKey = s.messageEncryptKey;
  authKey = s.authKey;
  buildCode = s.buildCode;
  isPayCenter = s.isPayCenter;
  serverEmail = s.serverEmail;
}

void FunctionDefine::Awake_() {
  for (const char* permission : permissionStr) {
    if (!Permission::HasUserAuthorizedPermission(permission))
      Permission::RequestUserPermission(permission);
  }
  ServerTimeTool::Set(static_cast<double>(engine::SystemInfo::UnixTimeSeconds()));
  // An absent preference reads as 0, the same as a stored 0, so both lead to a new draw.
  userId = engine::PlayerPrefs::GetInt(kUserIdPref, 0);
  if (userId == 0) {
    // From the cryptographic source: a generator seeded with the millisecond of the first launch
    // would give only a thousand different ids.
    userId = HelperFuncs::SecureRange(10000, 50000);
    // Stored at once, so the next launch finds a nonzero id and skips the draw.
    engine::PlayerPrefs::SetInt(kUserIdPref, userId);
  }
}

int HelperFuncs::GetUserId() {
  const FunctionDefine* fd = FunctionDefine::Instance();
  return fd ? fd->userId : 0;
}

void FunctionDefine::OnChargeFailed(const Commodity& commodity, int /*errorCode*/,
                                    const std::string& /*errorMsg*/, bool /*isCallBack*/) {
  // Only the pack's id is logged; the error code and message are dropped here.
  DebugLog::Log("OnChargeFailed commondity id = " + std::to_string(commodity.id));
  chargeFailCallBackParams1.Invoke(commodity);
}

void FunctionDefine::OnChargeSucc(const Commodity& commodity) {
  chargeSuccessCallBackParams1.Invoke(commodity);
}

}  // namespace netkit
