#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "netkit/util/json_helper.h"

namespace netkit {

// One coin pack as the charge APIs describe it (the game-server records know it as
// ChargeMallResponse's Commodity). The coin-pack store makes one from its table; the deposit
// screens send its `id` as the charge id and show its `amount`; the charge events carry it back
// to the store, which credits `posision` coins.
struct Commodity {
  std::int32_t id = 0;
  std::string type;
  double amount = 0;  // the price
  OrderedMap<double> extra_items;
  std::int32_t posision = 0;
  std::optional<std::int32_t> first_buy;
  std::string productId;
  std::string productType;
  std::int32_t extra_recommend = 0;

  bool IsFirstBuy() const { return first_buy.has_value() && *first_buy > 0; }
  std::int32_t UseChannelRecommend() const { return extra_recommend > 0 ? 1 : 0; }
  double RewardCash() const { return Extra("1"); }
  double RewardDiamond() const { return Extra("2"); }
  double StartTime() const { return Extra("start_time"); }
  // The values under "pack_id" and "card_number" with the fraction dropped; 0 when missing.
  std::int32_t PackId() const { return ExtraInt("pack_id"); }
  std::int32_t CardNum() const { return ExtraInt("card_number"); }

 private:
  double Extra(const std::string& key) const;
  std::int32_t ExtraInt(const std::string& key) const;
};
NETKIT_JSON_RECORD(Commodity, id, type, amount, extra_items, posision, first_buy, productId,
                   productType, extra_recommend)

}  // namespace netkit
