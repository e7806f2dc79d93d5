#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "deposit/order_book.h"
#include "deposit/pay_center_response.h"
#include "netkit/api/charge.h"
#include "netkit/kit/scene_singleton.h"

namespace deposit {

// The deposit's pending orders (OrderBook, kept in `orders.json` in the data folder) and the
// asking again of those whose payment is not known.
//
// The deposit screens enter an order when its launch gives its number (Enter), count each query
// or commit they send for it (Asked) and record each answer (Answered), whose outcome says
// whether the pack is to be credited: a paid order credits its pack once, however often it is
// reported paid.
//
// At the start of a run and at every resume of the application, in the next frame (after the
// screens' own confirmations of that resume), each pending order that is due (OrderBook::Due) is
// asked again: a payment-center order with the plain order query (no "pay_status"), a
// game-server order with the web-view commit of its order id alone; the order whose payment page
// is open is left to the page. These asks show no waiting indicator and no notice, fire no
// failure event; a paid answer fires the success event with the order's pack (which credits its
// coins).
//
// Without a registered instance the screens' calls keep no book: every paid answer credits.
class PendingOrders : public netkit::SceneSingleton<PendingOrders> {
  ENGINE_COMPONENT(PendingOrders)
 public:
  // Opens the book in the data folder (memory only without one).
  void Awake_() override;
  // A start: the due orders are asked in the first frame.
  void Start() override;
  void Update() override;
  engine::FrameNeed NextFrameNeed() const override {
    return askDue_ ? engine::FrameNeed::Now() : engine::FrameNeed::Never();
  }
  // A resume: the due orders are asked in the next frame.
  void OnApplicationPause(bool paused) override;

  OrderBook& book() { return book_; }
  const OrderBook& book() const { return book_; }

  static void Enter(const OrderKey& key, const netkit::Commodity& pack, const std::string& channel);
  static void Asked(const OrderKey& key);
  static OrderBook::Outcome Answered(const OrderKey& key, std::optional<std::int32_t> state);

  // The state an answer reports: the order's status, or none for a failed reply or one without
  // data.
  static std::optional<std::int32_t> StateOf(const QueryOrderResponse& reply);
  static std::optional<std::int32_t> StateOf(const netkit::ChargeWebviewCommitResponse& reply);

 private:
  void AskDueOrders();
  void Ask(const PendingOrder& order);
  void OnAnswer(const PendingOrder& order, std::optional<std::int32_t> state);

  OrderBook book_;
  bool askDue_ = false;
};

}  // namespace deposit
