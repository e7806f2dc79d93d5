#pragma once
#include "platform/ads_sdk/ad_records.h"

// The first network's record of an earned reward, as its SDK reports it. No receiver in the
// game reads it.
using Reward = engine::ads::Reward;
