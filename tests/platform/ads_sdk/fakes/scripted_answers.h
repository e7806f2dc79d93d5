#pragma once
#include <string>

// Plain records of what the scripted networks are told to answer.
namespace ads_fakes {

// How a scripted first-network load answers.
enum class LoadAnswer {
  AD,       // an ad
  ERROR,    // the network's load error
  NEITHER,  // no ad and no error (for interstitial and rewarded loads; a banner never answers)
  NEVER,    // no answer at all
};

// A failure of the video network: its error value and message.
template <class Error>
struct VideoFailure {
  Error error;
  std::string message;
};

}  // namespace ads_fakes
