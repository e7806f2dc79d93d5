/*
 * Turns the two moments that call for asking, the start and a resume, into a flag that the next
 * Update uses up, so several triggers before one frame cost one round. A round goes through the
 * due orders, sends one query or commit for each that the open page will not confirm itself, and
 * passes the state in the reply to ChargeOutcome::PaidOnce. The static calls reach the same book
 * through the registered instance and do without it when there is none.
 */
#include "deposit/pending_orders.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "deposit/charge_outcome.h"
#include "deposit/coin_pack_store.h"
#include "deposit/pay_center_request.h"
#include "deposit/web_view_canvas.h"
#include "netkit/kit/server_time_tool.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"

namespace deposit {

namespace {

double Now() { return netkit::ServerTimeTool::ServerTimeSpanSeconds(); }

OrderBook* Book() {
  PendingOrders* orders = PendingOrders::Instance();
  return orders ? &orders->book() : nullptr;
}

}  // namespace

void PendingOrders::Awake_() {
  const std::string& dir = engine::PlayerPrefs::DataDir();
  // Without a data folder the path stays empty; joining would give the bare file name, which
  // points into the working directory.
  book_.Open(dir.empty() ? std::string()
                         : (std::filesystem::path(dir) / OrderBook::kFileName).string());
}

void PendingOrders::Start() {
  if (Instance() == this) askDue_ = true;
}

void PendingOrders::OnApplicationPause(bool paused) {
  if (!paused && Instance() == this) askDue_ = true;
}

void PendingOrders::Update() {
  if (!askDue_) return;
  askDue_ = false;
  AskDueOrders();
}

void PendingOrders::AskDueOrders() {
  const WebViewCanvas* page = WebViewCanvas::Instance();
  for (const PendingOrder& order : book_.Due(Now())) {
    // A query sent from here could still be on its way when the page wants to confirm, and would
    // then hold the page's confirmation back.
    if (page && page->WillConfirm(order.key)) continue;
    Ask(order);
  }
}

// The callbacks hold the order by value because the reply can arrive after the caller's loop has
// ended, and they test self because the component may be gone by then.
void PendingOrders::Ask(const PendingOrder& order) {
  engine::Ref<PendingOrders> self(this);
  bool taken = false;
  if (order.key.route == OrderRoute::PAY_CENTER) {
    auto request = std::make_shared<QueryOrderRequest>(
        order.key.orderNo, [self, order](const std::string& text) {
          if (self)
            self->OnAnswer(order, StateOf(PayCenterResponse::ToObject<QueryOrderResponse>(text)));
        });
    taken = request->Get();
  } else {
    auto request = std::make_shared<netkit::ChargeWebviewCommitRequest>(
        order.key.orderNo, "", "",
        [self, order](const std::shared_ptr<netkit::ChargeWebviewCommitResponse>& reply) {
          if (self) self->OnAnswer(order, reply ? StateOf(*reply) : std::nullopt);
        });
    taken = request->Post();
  }
  // A query of the same order still on its way keeps this one from going; it is not an ask.
  if (!taken) return;
  book_.Asked(order.key, Now());
  engine::Log::Info("orders: " + std::string(OrderBook::RouteName(order.key.route)) + " order " +
                    engine::Log::Escape(order.key.orderNo) + " asked again (ask " +
                    std::to_string(order.asks + 1) + ")");
}

void PendingOrders::OnAnswer(const PendingOrder& order, std::optional<std::int32_t> state) {
  // Enter hands the book only the pack's id, so the pack is made anew from packId here.
  ChargeOutcome::PaidOnce(order.key, state, CoinPackStore::MakeCommodity(order.packId));
}

void PendingOrders::Enter(const OrderKey& key, const netkit::Commodity& pack,
                          const std::string& channel) {
  if (OrderBook* book = Book()) book->Enter(key, pack.id, channel, Now());
}

void PendingOrders::Asked(const OrderKey& key) {
  if (OrderBook* book = Book()) book->Asked(key, Now());
}

// Without a book the state alone decides: 3 gives CREDIT each time, a state that IsFinalUnpaid
// accepts gives FINAL, and no state or another value gives PENDING.
OrderBook::Outcome PendingOrders::Answered(const OrderKey& key, std::optional<std::int32_t> state) {
  if (OrderBook* book = Book()) return book->Answered(key, state);
  if (state && *state == 3) return OrderBook::Outcome::CREDIT;
  if (state && OrderBook::IsFinalUnpaid(*state)) return OrderBook::Outcome::FINAL;
  return OrderBook::Outcome::PENDING;
}

std::optional<std::int32_t> PendingOrders::StateOf(const QueryOrderResponse& reply) {
  if (reply.IsFailed() || !reply.data) return std::nullopt;
  return reply.data->status;
}

std::optional<std::int32_t> PendingOrders::StateOf(
    const netkit::ChargeWebviewCommitResponse& reply) {
  if (reply.code != 0 || !reply.data) return std::nullopt;
  return reply.data->status;
}

}  // namespace deposit
