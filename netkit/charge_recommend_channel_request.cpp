/*
 * Sets the path of the recommended-channel call; the constructor itself adds no parameters.
 */
#include "netkit/charge_recommend_channel_request.h"

namespace netkit {

ChargeRecommendChannelRequest::ChargeRecommendChannelRequest(delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "charge/recommend/channel";
}

}  // namespace netkit
