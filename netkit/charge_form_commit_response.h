#pragma once
#include "netkit/charge_create_credit_response.h"

namespace netkit {

// The reply to a form commit: the shape of a card charge's reply.
class ChargeFormCommitResponse : public ChargeCreateCreditResponse {};

inline void ReadJson(const Json& j, ChargeFormCommitResponse& r) {
  ReadJson(j, static_cast<ChargeCreateCreditResponse&>(r));
}
inline Json WriteJson(const ChargeFormCommitResponse& r) {
  return WriteJson(static_cast<const ChargeCreateCreditResponse&>(r));
}

}  // namespace netkit
