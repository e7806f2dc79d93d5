/*
 * Formats a failed load or showing as one line of text.
 */
#include "platform/ads_sdk/ad_records.h"

namespace engine::ads {

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Message: " + message;
}

}  // namespace engine::ads
