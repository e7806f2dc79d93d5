#include "deposit/order_book.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

namespace deposit {

namespace {

constexpr const char* kLog = "orders: ";

// An order number in a log line: it comes from a server, so it cannot forge lines.
std::string Named(const OrderKey& key) {
  return std::string(OrderBook::RouteName(key.route)) + " order " +
         engine::Log::Escape(key.orderNo);
}

std::optional<OrderRoute> RouteOf(const std::string& name) {
  if (name == OrderBook::RouteName(OrderRoute::PAY_CENTER)) return OrderRoute::PAY_CENTER;
  if (name == OrderBook::RouteName(OrderRoute::GAME_SERVER)) return OrderRoute::GAME_SERVER;
  return std::nullopt;
}

// The key of a file entry, or nothing when the entry is not one.
std::optional<OrderKey> KeyOf(const netkit::Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto no = entry.find("orderNo");
  const auto route = entry.find("route");
  if (no == entry.end() || !no->is_string() || no->get<std::string>().empty()) return std::nullopt;
  if (route == entry.end() || !route->is_string()) return std::nullopt;
  const std::optional<OrderRoute> r = RouteOf(route->get<std::string>());
  if (!r) return std::nullopt;
  return OrderKey{*r, no->get<std::string>()};
}

// An integer member within [low, high], or nothing.
std::optional<std::int64_t> IntOf(const netkit::Json& entry, const char* name, std::int64_t low,
                                  std::int64_t high) {
  const auto it = entry.find(name);
  if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
  const std::int64_t v = it->get<std::int64_t>();
  if (v < low || v > high) return std::nullopt;
  return v;
}

}  // namespace

const char* OrderBook::RouteName(OrderRoute route) {
  return route == OrderRoute::GAME_SERVER ? "gameServer" : "payCenter";
}

bool OrderBook::IsFinalUnpaid(std::int32_t state) {
  // PayFailed, PayBacking, PayBacked, PayCancel.
  return state == 2 || state == 4 || state == 5 || state == 9;
}

void OrderBook::Open(std::string path) {
  path_ = std::move(path);
  pending_.clear();
  credited_.clear();
  if (path_.empty()) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // no file yet: no orders
  std::ostringstream text;
  text << in.rdbuf();
  const netkit::Json file = netkit::Json::parse(text.str(), nullptr, false);
  if (!in.bad() && !file.is_discarded() && Read(file)) return;
  pending_.clear();
  credited_.clear();
  const engine::Result<std::string> aside = engine::KeepFileAside(path_);
  engine::Log::Error(std::string(kLog) + path_ + " is damaged; starting with no pending orders (" +
                     (aside ? "kept as " + *aside : "it cannot be kept aside: " + aside.error()) +
                     ")");
}

bool OrderBook::Read(const netkit::Json& file) {
  if (!file.is_object()) return false;
  const auto pending = file.find("pending");
  const auto credited = file.find("credited");
  if (pending == file.end() || !pending->is_array()) return false;
  if (credited == file.end() || !credited->is_array()) return false;
  constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
  for (const netkit::Json& entry : *pending) {
    const std::optional<OrderKey> key = KeyOf(entry);
    const auto pack = key ? IntOf(entry, "packId", 0, kInt32Max) : std::nullopt;
    const auto created =
        pack ? IntOf(entry, "createdAt", 0, std::numeric_limits<std::int64_t>::max())
             : std::nullopt;
    const auto asks = created ? IntOf(entry, "asks", 0, kInt32Max) : std::nullopt;
    const auto channel = entry.is_object() ? entry.find("channel") : entry.end();
    if (!asks || channel == entry.end() || !channel->is_string()) return false;
    PendingOrder order;
    order.key = *key;
    order.packId = static_cast<std::int32_t>(*pack);
    order.channel = channel->get<std::string>();
    order.createdAt = *created;
    order.asks = static_cast<std::int32_t>(*asks);
    if (!Find(order.key)) pending_.push_back(std::move(order));
  }
  for (const netkit::Json& entry : *credited) {
    const std::optional<OrderKey> key = KeyOf(entry);
    if (!key) return false;
    credited_.push_back(*key);
  }
  // A file that holds more than the book keeps gives up its oldest.
  while (credited_.size() > kCreditedKept) credited_.pop_front();
  return true;
}

netkit::Json OrderBook::Write() const {
  netkit::Json pending = netkit::Json::array();
  for (const PendingOrder& o : pending_) {
    pending.push_back({{"orderNo", o.key.orderNo},
                       {"packId", o.packId},
                       {"route", RouteName(o.key.route)},
                       {"channel", o.channel},
                       {"createdAt", o.createdAt},
                       {"asks", o.asks}});
  }
  netkit::Json credited = netkit::Json::array();
  for (const OrderKey& k : credited_)
    credited.push_back({{"orderNo", k.orderNo}, {"route", RouteName(k.route)}});
  return {{"pending", std::move(pending)}, {"credited", std::move(credited)}};
}

void OrderBook::Save() {
  if (path_.empty()) return;
  const std::string text =
      Write().dump(1, ' ', false, netkit::Json::error_handler_t::replace) + "\n";
  if (const engine::Result<> written = engine::WriteFileAtomically(path_, text, true); !written)
    engine::Log::Error(std::string(kLog) +
                       "the pending orders could not be saved: " + written.error());
}

std::vector<PendingOrder>::iterator OrderBook::FindPending(const OrderKey& key) {
  return std::find_if(pending_.begin(), pending_.end(),
                      [&](const PendingOrder& o) { return o.key == key; });
}

const PendingOrder* OrderBook::Find(const OrderKey& key) const {
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const PendingOrder& o) { return o.key == key; });
  return it == pending_.end() ? nullptr : &*it;
}

bool OrderBook::IsCredited(const OrderKey& key) const {
  return std::find(credited_.begin(), credited_.end(), key) != credited_.end();
}

void OrderBook::Enter(const OrderKey& key, std::int32_t packId, const std::string& channel,
                      double now) {
  if (key.orderNo.empty() || Find(key) || IsCredited(key)) return;
  PendingOrder order;
  order.key = key;
  order.packId = packId;
  order.channel = channel;
  order.createdAt = std::isfinite(now) && now > 0 ? static_cast<std::int64_t>(now) : 0;
  pending_.push_back(std::move(order));
  Save();
}

void OrderBook::Asked(const OrderKey& key, double now) {
  const auto it = FindPending(key);
  if (it == pending_.end()) return;
  it->asks += 1;
  it->lastAsk = now;
  Save();
}

OrderBook::Outcome OrderBook::Answered(const OrderKey& key, std::optional<std::int32_t> state) {
  // Without a number there is nothing to keep an order apart from another by.
  if (key.orderNo.empty()) {
    if (state && *state == 3) return Outcome::CREDIT;
    return state && IsFinalUnpaid(*state) ? Outcome::FINAL : Outcome::PENDING;
  }
  const auto it = FindPending(key);
  if (state && *state == 3) {
    if (IsCredited(key)) {
      engine::Log::Info(std::string(kLog) + Named(key) +
                        " is paid and was credited before; nothing is credited again");
      if (it != pending_.end()) {
        pending_.erase(it);
        Save();
      }
      return Outcome::ALREADY_CREDITED;
    }
    if (it != pending_.end()) pending_.erase(it);
    credited_.push_back(key);
    while (credited_.size() > kCreditedKept) credited_.pop_front();
    Save();
    return Outcome::CREDIT;
  }
  if (state && IsFinalUnpaid(*state)) {
    if (it != pending_.end()) {
      pending_.erase(it);
      Save();
    }
    return Outcome::FINAL;
  }
  if (it != pending_.end() && it->asks >= kMaxAsks) {
    engine::Log::Info(std::string(kLog) + Named(key) + " is still unconfirmed after " +
                      std::to_string(it->asks) + " asks; it is no longer asked about");
    pending_.erase(it);
    Save();
  }
  return Outcome::PENDING;
}

bool OrderBook::Expire(double now) {
  bool changed = false;
  for (auto it = pending_.begin(); it != pending_.end();) {
    const bool tooOld = now - static_cast<double>(it->createdAt) >= kMaxAgeSeconds;
    if (it->asks < kMaxAsks && !tooOld) {
      ++it;
      continue;
    }
    engine::Log::Info(std::string(kLog) + Named(it->key) + " is still unconfirmed " +
                      (tooOld ? std::string("7 days after its launch")
                              : "after " + std::to_string(it->asks) + " asks") +
                      "; it is no longer asked about");
    it = pending_.erase(it);
    changed = true;
  }
  return changed;
}

std::vector<PendingOrder> OrderBook::Due(double now) {
  if (Expire(now)) Save();
  std::vector<PendingOrder> due;
  for (const PendingOrder& o : pending_) {
    if (o.lastAsk && now - *o.lastAsk < kAskSpacing) continue;
    due.push_back(o);
  }
  return due;
}

}  // namespace deposit
