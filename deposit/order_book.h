#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "netkit/util/json_helper.h"

namespace deposit {

// The server that knows an order by its number: the payment center (its "order_no") or the game
// server (its "order_id").
enum class OrderRoute { PAY_CENTER, GAME_SERVER };

// One order as the book knows it: the route and the number the server gave it.
struct OrderKey {
  OrderRoute route = OrderRoute::PAY_CENTER;
  std::string orderNo;
  bool operator==(const OrderKey&) const = default;
};

// An order launched and not yet known to be paid or finished.
struct PendingOrder {
  OrderKey key;
  std::int32_t packId = 0;     // the coin pack it buys
  std::string channel;         // "paypal", "cash_app" or "credit_card"
  std::int64_t createdAt = 0;  // when it entered, on the kit's clock (Unix seconds)
  std::int32_t asks = 0;       // the order queries (or commits) sent for it
  // When it was last asked in this run (kit clock); none before its first ask of the run.
  std::optional<double> lastAsk;
};

// The orders whose payment is not yet known, and the numbers of the latest orders credited, so
// that a paid order is credited exactly once whatever the network does. Kept in one file
// (`orders.json` in the data folder), written whole and renamed into place on every change.
//
// An order enters when its launch gives its number, before its page opens or its first query.
// Each answer about it is recorded with Answered:
//   paid (state 3)                 credited, unless its number is among the credited ones
//                                  (then nothing is credited and one line is logged); it leaves
//                                  the pending orders and joins the credited (the latest
//                                  kCreditedKept are kept)
//   final, not paid (2, 4, 5, 9)   it leaves
//   anything else, or no answer    it stays, and is asked again (Due) at the next resume and the
//                                  next start, at most once every kAskSpacing seconds within a
//                                  run, until kMaxAsks asks or kMaxAgeSeconds have passed (then
//                                  it leaves with one log line)
//
// The file: {"pending": [{"orderNo", "packId", "route", "channel", "createdAt", "asks"}, ...],
// "credited": [{"orderNo", "route"}, ...]} (route "payCenter" or "gameServer", the credited oldest
// first). A missing file is an empty book; a damaged one is logged, kept aside as
// "orders.json.damaged-<n>" and read as empty; a write that fails is logged and the book goes on
// in memory. Without a file (Open with an empty path) it lives in memory only.
class OrderBook {
 public:
  static constexpr const char* kFileName = "orders.json";
  static constexpr std::size_t kCreditedKept = 1000;
  static constexpr std::int32_t kMaxAsks = 20;
  static constexpr double kAskSpacing = 60;
  static constexpr double kMaxAgeSeconds = 7 * 24 * 3600;

  // What an answer meant.
  enum class Outcome {
    CREDIT,            // paid, and not credited before: credit it now
    ALREADY_CREDITED,  // paid, and credited before: credit nothing
    FINAL,             // finished without payment
    PENDING,           // not known yet
  };

  // Reads the book at `path` (see above); an empty path keeps it in memory only.
  void Open(std::string path);

  // Enters an order (its asks 0). An order already pending or already credited is not entered
  // again.
  void Enter(const OrderKey& key, std::int32_t packId, const std::string& channel, double now);
  // Counts one ask of the order sent at `now` (nothing for an order that is not pending).
  void Asked(const OrderKey& key, double now);
  // Records an answer: the state the server reports, or none for a failed or missing answer. An
  // order without a number is not recorded (a paid one is credited each time).
  Outcome Answered(const OrderKey& key, std::optional<std::int32_t> state);
  // The pending orders to ask again now: those not asked within kAskSpacing seconds in this run
  // (so all of them at a start). The ones past kMaxAsks or kMaxAgeSeconds leave first, each with
  // one log line.
  std::vector<PendingOrder> Due(double now);

  const std::vector<PendingOrder>& pending() const { return pending_; }
  const PendingOrder* Find(const OrderKey& key) const;
  bool IsCredited(const OrderKey& key) const;
  std::size_t creditedCount() const { return credited_.size(); }

  // Whether `state` is a final state that is not paid.
  static bool IsFinalUnpaid(std::int32_t state);
  // The text of a route in the file and the log ("payCenter", "gameServer").
  static const char* RouteName(OrderRoute route);

 private:
  // Drops the orders past their asks or their age, each with one log line; true when any left.
  bool Expire(double now);
  void Save();
  bool Read(const netkit::Json& file);
  netkit::Json Write() const;
  std::vector<PendingOrder>::iterator FindPending(const OrderKey& key);

  std::string path_;
  std::vector<PendingOrder> pending_;
  std::deque<OrderKey> credited_;  // oldest first
};

}  // namespace deposit
