#pragma once
// The identity-check (KYC) API of the game server ("kyc/..."): its request classes, its reply
// records and the identity-check records that the payment replies carry.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "netkit/transport/api_request.h"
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

// The requests; each names the identity-check level it concerns, and each callback receives the
// reply record of its API.

// The identity-check token.
class KYCTokenRequest : public ApiRequest<KYCTokenResponse> {
 public:
  KYCTokenRequest(std::string kycLevel, delegate_OnResult OnResult)
      : ApiRequest("kyc/token", {{"kyc_level", std::move(kycLevel)}}, std::move(OnResult)) {}
};

// The identity-check submission.
class KYCCompleteRequest : public ApiRequest<KYCCompleteResponse> {
 public:
  KYCCompleteRequest(std::string kycLevel, std::int32_t authType, delegate_OnResult OnResult)
      : ApiRequest("kyc/submit", {{"kyc_level", std::move(kycLevel)}, {"kyc_type", authType}},
                   std::move(OnResult)) {}
};

// The optional identity-check information.
class KYCOptionalInfoRequest : public ApiRequest<KYCOptionalInfoResponse> {
 public:
  KYCOptionalInfoRequest(std::string kycLevel, delegate_OnResult OnResult)
      : ApiRequest("kyc/info", {{"kyc_level", std::move(kycLevel)}}, std::move(OnResult)) {}
};

// The reward of the optional identity check: tried up to three times, a second apart.
class KYCOptionalGetRewardRequest : public ApiRequest<KYCOptionalGetRewardResponse> {
 public:
  KYCOptionalGetRewardRequest(std::string kycLevel, delegate_OnResult OnResult)
      : ApiRequest("kyc/reward", {{"kyc_level", std::move(kycLevel)}}, std::move(OnResult)) {
    repeat = 3;
    repeatSpace = 1.0f;
  }
};

// The identity-check status.
class KYCStatusRequest : public ApiRequest<KYCStatusResponse> {
 public:
  KYCStatusRequest(std::string kycLevel, delegate_OnResult OnResult)
      : ApiRequest("kyc/status", {{"kyc_level", std::move(kycLevel)}}, std::move(OnResult)) {}
};

}  // namespace netkit
