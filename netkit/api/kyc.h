#pragma once
// The identity-check (KYC) API of the game server ("kyc/..."): its request classes, its reply
// records and the identity-check records that the payment replies carry.
#include <cstdint>
#include <optional>
#include <string>

#include "netkit/transport/http_request.h"
#include "netkit/transport/response.h"
#include "netkit/util/json_helper.h"

namespace netkit {

// The identity-check state attached to an order.
struct KycInfo {
  std::string kyc_level;
  std::int32_t status = 0;
  std::int32_t need_kyc = 0;
  std::string token;
  std::int32_t kyc_source = 0;
  bool is_artificial = false;
};
NETKIT_JSON_RECORD(KycInfo, kyc_level, status, need_kyc, token, kyc_source, is_artificial)

// Each reply below is the envelope plus `data`, which is missing when the reply has none.

// The reply to the identity-check token.
class KYCTokenResponse : public Response {
 public:
  struct Data {
    std::int32_t status = 0;
    std::string token;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(KYCTokenResponse::Data, status, token)
NETKIT_JSON_DERIVED_RECORD(KYCTokenResponse, Response, data)

// The reply to the identity-check submission.
class KYCCompleteResponse : public Response {
 public:
  struct Data {
    std::int32_t status = 0;
    std::int32_t kyc_status = 0;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(KYCCompleteResponse::Data, status, kyc_status)
NETKIT_JSON_DERIVED_RECORD(KYCCompleteResponse, Response, data)

// The reply to the optional identity-check information.
class KYCOptionalInfoResponse : public Response {
 public:
  struct Data {
    std::string token;
    std::string kyc_level;
    std::int32_t status = 0;
    std::int32_t need_kyc = 0;
    std::int32_t reward_bonus = 0;
    std::int32_t kyc_type = 0;
    std::int32_t kyc_source = 0;
    bool is_artificial = false;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(KYCOptionalInfoResponse::Data, token, kyc_level, status, need_kyc, reward_bonus,
                   kyc_type, kyc_source, is_artificial)
NETKIT_JSON_DERIVED_RECORD(KYCOptionalInfoResponse, Response, data)

// The optional identity check offered after an order: the optional-information fields, in the
// same order, and three more.
struct KYCOptionalInfoData : KYCOptionalInfoResponse::Data {
  std::int32_t kyc_trigger_source = 0;
  std::int32_t real_certification = 0;
  std::int32_t need_certification = 0;
};
NETKIT_JSON_DERIVED_RECORD(KYCOptionalInfoData, KYCOptionalInfoResponse::Data, kyc_trigger_source,
                           real_certification, need_certification)

// The reply to the reward of the optional identity check.
class KYCOptionalGetRewardResponse : public Response {
 public:
  struct Data {
    std::int32_t status = 0;
    std::int32_t reward_bonus = 0;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(KYCOptionalGetRewardResponse::Data, status, reward_bonus)
NETKIT_JSON_DERIVED_RECORD(KYCOptionalGetRewardResponse, Response, data)

// The reply to the identity-check status.
class KYCStatusResponse : public Response {
 public:
  struct Data {
    std::int32_t status = 0;
    std::string kyc_level;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(KYCStatusResponse::Data, status, kyc_level)
NETKIT_JSON_DERIVED_RECORD(KYCStatusResponse, Response, data)

// The requests; each names the identity-check level it concerns.

// The identity-check token.
class KYCTokenRequest : public HttpRequest {
 public:
  KYCTokenRequest(std::string kycLevel, delegate_OnResult OnResult)
      : HttpRequest(std::move(OnResult)) {
    api = "kyc/token";
    AddParam("kyc_level", std::move(kycLevel));
  }
};

// The identity-check submission.
class KYCCompleteRequest : public HttpRequest {
 public:
  KYCCompleteRequest(std::string kycLevel, std::int32_t authType, delegate_OnResult OnResult)
      : HttpRequest(std::move(OnResult)) {
    api = "kyc/submit";
    AddParam("kyc_level", std::move(kycLevel));
    AddParam("kyc_type", authType);
  }
};

// The optional identity-check information.
class KYCOptionalInfoRequest : public HttpRequest {
 public:
  KYCOptionalInfoRequest(std::string kycLevel, delegate_OnResult OnResult)
      : HttpRequest(std::move(OnResult)) {
    api = "kyc/info";
    AddParam("kyc_level", std::move(kycLevel));
  }
};

// The reward of the optional identity check: tried up to three times, a second apart.
class KYCOptionalGetRewardRequest : public HttpRequest {
 public:
  KYCOptionalGetRewardRequest(std::string kycLevel, delegate_OnResult OnResult)
      : HttpRequest(std::move(OnResult)) {
    api = "kyc/reward";
    AddParam("kyc_level", std::move(kycLevel));
    repeat = 3;
    repeatSpace = 1.0f;
  }
};

// The identity-check status.
class KYCStatusRequest : public HttpRequest {
 public:
  KYCStatusRequest(std::string kycLevel, delegate_OnResult OnResult)
      : HttpRequest(std::move(OnResult)) {
    api = "kyc/status";
    AddParam("kyc_level", std::move(kycLevel));
  }
};

}  // namespace netkit
