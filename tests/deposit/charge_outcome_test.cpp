#include "deposit/charge_outcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deposit/pending_orders.h"
#include "netkit/kit/function_define.h"
#include "netkit/kit/kit_scene.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/scene.h"
#include "tests/netkit/kit_state.h"
#include "tests/netkit/log_capture.h"

namespace {

using deposit::ChargeOutcome;
using deposit::OrderKey;
using deposit::OrderRoute;
using deposit::QueryOrderResponse;

// The kit's settings object and the pending orders, with the charge events and the notices
// recorded.
class ChargeOutcomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    netkit_test::ResetKitState();
    fd_ = netkit::BuildKitObjects(scene_).functionDefine;
    scene_.CreateObject("PendingOrders")->AddComponent<deposit::PendingOrders>();
    fd_->chargeSuccessCallBackParams1.AddListener(
        [this](const netkit::Commodity& c) { successes_.push_back(c.id); });
    fd_->chargeFailCallBackParams1.AddListener(
        [this](const netkit::Commodity& c) { failures_.push_back(c.id); });
    netkit::HelperFuncs::NotificationShown().AddListener(noteNotice_);
    scene_.Begin();
    pack_.id = 4;
  }
  void TearDown() override {
    netkit::HelperFuncs::NotificationShown().RemoveListener(noteNotice_);
    netkit_test::ResetKitState();
  }
  static QueryOrderResponse Reply(const std::string& text) {
    return deposit::PayCenterResponse::ToObject<QueryOrderResponse>(text);
  }

  engine::Scene scene_;
  netkit::FunctionDefine* fd_ = nullptr;
  netkit::Commodity pack_;
  std::vector<int> successes_, failures_;
  std::vector<std::string> notices_;
  engine::Callback<void(const std::string&)> noteNotice_ = [this](const std::string& n) {
    notices_.push_back(n);
  };
};

TEST_F(ChargeOutcomeTest, APaidOrderIsCreditedOnceHoweverOftenItIsConfirmed) {
  const OrderKey order{OrderRoute::GAME_SERVER, "paypal_9"};
  deposit::PendingOrders::Enter(order, pack_, "paypal");
  const QueryOrderResponse paid = Reply(R"({"status":1,"data":{"order_no":"n","status":3}})");
  const OrderKey queried{OrderRoute::PAY_CENTER, "n"};
  deposit::PendingOrders::Enter(queried, pack_, "paypal");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(ChargeOutcome::Confirmed(order, 3, pack_)) << "the web view's, try " << i;
    EXPECT_TRUE(ChargeOutcome::Confirmed(queried, paid, pack_)) << "the panel's, try " << i;
  }
  EXPECT_EQ(successes_, (std::vector<int>{4, 4})) << "one credit per order";
  EXPECT_TRUE(failures_.empty());
  EXPECT_TRUE(notices_.empty());
}

TEST_F(ChargeOutcomeTest, AnOrderNotPaidFailsAndOnlyTheQueryReplyIsLogged) {
  const QueryOrderResponse paying =
      Reply(R"({"status":1,"error":{"error_code":7,"error_msg":"wait\nplease"},)"
            R"("data":{"order_no":"n","status":1}})");
  netkit_test::LogCapture log;
  EXPECT_FALSE(ChargeOutcome::Confirmed({OrderRoute::PAY_CENTER, "n"}, paying, pack_));
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines[0].text,
            "<color=orange>ConfirmResult: status=1 error_code=7 tips_msg=wait\\nplease</color>");
  const std::size_t panelLines = log.lines.size();

  EXPECT_FALSE(ChargeOutcome::Confirmed({OrderRoute::GAME_SERVER, "o"}, std::nullopt, pack_));
  for (std::size_t i = panelLines; i < log.lines.size(); ++i)
    EXPECT_EQ(log.lines[i].text.find("ConfirmResult"), std::string::npos) << "not the web view";
  EXPECT_EQ(notices_, (std::vector<std::string>(2, ChargeOutcome::kFailedNotice)));
  EXPECT_EQ(failures_, (std::vector<int>{4, 4}));
  EXPECT_TRUE(successes_.empty());
}

}  // namespace
