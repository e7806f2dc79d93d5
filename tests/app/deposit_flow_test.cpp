// A coin pack bought as a player buys it: the game's scene driven through the runner by the
// names of its buttons, against the loopback payment center and game server. Also the coin-pack
// buttons, the profile's contact button, and the runner's pause and resume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deposit/deposit_info_ui.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/system_info.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/app/deposit_flow_fixture.h"
#if BOTTLES_WITH_DESKTOP
#include "platform/desktop/portable/url_policy.h"
#endif

namespace {

using namespace deposit_flow;

TEST_F(DepositFlowTest, APayPalPaymentAtThePaymentCenterCreditsThePackOnceAndClosesThePanel) {
  peer_.Script("payments/paypal",
               {PayAnswer::Ok(
                   LaunchData("webview", "PC-77", "", "https://pay.invalid/checkout", {"/done"}))});
  peer_.Script("client/orders/query", {PayAnswer::Ok(QueryData("PC-77", 3))});
  Start(peer_.BaseUrl(), true);
  OpenPackThree();

  Run("click paypal\n");
  ASSERT_TRUE(RunUntil(PageShown));
  std::vector<ordered_json> dumps =
      Run("dump\npage https://pay.invalid/done?token=1\nseconds 1.1\n");
  EXPECT_EQ(dumps[0]["webView"]["shown"], true);
  EXPECT_EQ(dumps[0]["deposit"]["panelShown"], true) << "under the page";
  EXPECT_EQ(dumps[0]["deposit"]["pendingOrders"].dump(),
            R"([{"orderNo":"PC-77","packId":3,"asks":0}])")
      << "kept from its launch on";
  ASSERT_TRUE(RunUntil([] { return BuyStatus() == 3; }));
  dumps = Run("seconds 1.5\ndump\nseconds 2\ndump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["coins"], 2200);
  EXPECT_EQ(dumps[0]["chargeEvents"].dump(), R"([{"event":"success","id":3}])");
  EXPECT_EQ(dumps[0]["deposit"]["panelShown"], false);
  EXPECT_EQ(dumps[0]["webView"]["shown"], false);
  EXPECT_EQ(dumps[0]["notifications"], ordered_json::array());
  EXPECT_EQ(dumps[1]["coins"], 2200) << "credited once";
  EXPECT_EQ(dumps[1]["chargeEvents"], ordered_json::array());
  EXPECT_EQ(dumps[1]["prefs"]["Coin"], 2200);
  EXPECT_EQ(dumps[1]["deposit"]["pendingOrders"], ordered_json::array());
  EXPECT_EQ(dumps[1]["deposit"]["creditedOrders"], 1);

  const auto launches = peer_.ReceivedOn("payments/paypal");
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_TRUE(launches[0].Ok()) << launches[0].problem;
  EXPECT_EQ(launches[0].Field("amount"), "20");
  const auto queries = peer_.ReceivedOn("client/orders/query");
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_TRUE(queries[0].Ok()) << queries[0].problem;
  EXPECT_EQ(queries[0].Field("order_no"), "PC-77");
  EXPECT_EQ(queries[0].Field("pay_status"), "1") << "confirmed by the end marker";
}

TEST_F(DepositFlowTest, APayPalPaymentAtTheGameServerCreditsThePackOnce) {
  // The game server's counterpart of the launch answer: it names the web view step, the order to
  // confirm and, under monitor, the text that marks the end address.
  const ordered_json charge = {{"code", 0},
                               {"data",
                                {{"step", "webview"},
                                 {"charge_id", 3},
                                 {"order_id", "paypal_501"},
                                 {"url", "https://pay.invalid/server-checkout"},
                                 {"monitor", {{"sub_string", {"/done"}}}}}}};
  server_.Script("charge/create/", {{200, charge.dump()}});
  server_.Script("charge/webview/commit",
                 {{200, R"({"code":0,"data":{"status":3,"order_id":"paypal_501"}})"}});
  // With isPayCenter false the same click goes to the game server's API instead of the payment
  // center's.
  Start(server_.BaseUrl(), false);
  OpenPackThree();

  Run("click paypal\n");
  ASSERT_TRUE(RunUntil(PageShown));
  Run("page https://pay.invalid/done?paid=1\nseconds 1.1\n");
  ASSERT_TRUE(RunUntil([] { return BuyStatus() == 3; }));
  // The click on OnClose sits between the dumps, so the second one also shows that closing the
  // panel after the credit leaves the coins at 2200.
  std::vector<ordered_json> dumps = Run("seconds 1.5\ndump\nclick OnClose\nframes 2\ndump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["coins"], 2200);
  EXPECT_EQ(dumps[0]["chargeEvents"].dump(), R"([{"event":"success","id":3}])");
  EXPECT_EQ(dumps[0]["webView"]["shown"], false);
  // A game-server confirmation closes no panel; the player closes it.
  EXPECT_EQ(dumps[0]["deposit"]["panelShown"], true);
  EXPECT_EQ(dumps[1]["deposit"]["panelShown"], false);
  EXPECT_EQ(dumps[1]["coins"], 2200);

  const std::vector<netkit_test::PeerRequest> got = server_.Received();
  // Two is the total for the whole session, so start-up and closing the panel must send this
  // server nothing. The order is checked too: create, then commit.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].api, "charge/create/");
  EXPECT_TRUE(got[0].signatureOk) << got[0].problem;
  EXPECT_EQ(got[0].Field("name"), "paypal");
  EXPECT_EQ(got[0].Field("charge_id"), "3");
  EXPECT_EQ(got[1].api, "charge/webview/commit");
  EXPECT_EQ(got[1].Field("order_id"), "paypal_501");
  // The commit carries the full address the page ended on, query string included, not just the
  // marker that matched.
  EXPECT_EQ(got[1].Field("end_url"), "https://pay.invalid/done?paid=1");
}

TEST_F(DepositFlowTest, ACardPaymentInTheWebViewCreditsThePackOnceAndClosesBothPanels) {
  peer_.Script("payments/credit_card",
               {PayAnswer::Ok(CardLaunchData("webview", "PC-88", "", "https://pay.invalid/card",
                                             {"/card-done"}, {}))});
  peer_.Script("client/orders/query", {PayAnswer::Ok(QueryData("PC-88", 3))});
  Start(peer_.BaseUrl(), true);
  OpenPackThree();

  const std::string year = ExpiryYear();
  std::vector<ordered_json> dumps =
      Run("click credit_card\nframes 2\ndump\n" + CardScript() + "dump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["deposit"]["panelShown"], false);
  EXPECT_EQ(dumps[0]["deposit"]["cardFormShown"], true);
  EXPECT_EQ(dumps[0]["deposit"]["confirmInteractable"], false);
  const ordered_json& fields = dumps[1]["deposit"]["fields"];
  EXPECT_EQ(fields.dump(), R"({"InputField_Number":{"text":"**** **** **** 4242 ","notice":"ok"},)"
                           R"("InputField_Date":{"text":"*******","notice":"ok"},)"
                           R"("InputField_CVC":{"text":"***","notice":"ok"},)"
                           R"("InputField_First":{"text":"Ada","notice":"ok"},)"
                           R"("InputField_Last":{"text":"Lovelace","notice":"ok"},)"
                           R"("InputField_Email":{"text":"ada@example.com","notice":"ok"}})");
  EXPECT_EQ(dumps[1]["deposit"]["confirmInteractable"], true);

  Run("click OnConfirm\n");
  ASSERT_TRUE(RunUntil(PageShown));
  dumps = Run("dump\npage https://pay.invalid/card-done?ok=1\nseconds 1.1\n");
  EXPECT_EQ(dumps[0]["webView"]["url"], "https://pay.invalid/card");
  EXPECT_EQ(dumps[0]["deposit"]["cardFormShown"], true) << "under the page";
  EXPECT_EQ(dumps[0]["deposit"]["fields"]["InputField_Number"]["text"], "")
      << "the card data left with the launch";
  ASSERT_TRUE(RunUntil([] { return BuyStatus() == 3; }));
  dumps = Run("seconds 1.5\ndump\nseconds 2\ndump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["coins"], 2200);
  EXPECT_EQ(dumps[0]["chargeEvents"].dump(), R"([{"event":"success","id":3}])");
  EXPECT_EQ(dumps[0]["deposit"]["cardFormShown"], false);
  EXPECT_EQ(dumps[0]["deposit"]["panelShown"], false) << "the deposit panel does not come back";
  EXPECT_EQ(dumps[0]["webView"]["shown"], false);
  EXPECT_EQ(dumps[0]["notifications"], ordered_json::array());
  EXPECT_EQ(dumps[0]["deposit"]["fields"].dump(), kEmptyFields);
  EXPECT_EQ(dumps[1]["coins"], 2200) << "credited once";
  EXPECT_EQ(dumps[1]["chargeEvents"], ordered_json::array());
  EXPECT_EQ(dumps[1]["prefs"]["Coin"], 2200);

  const auto launches = peer_.ReceivedOn("payments/credit_card");
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_TRUE(launches[0].Ok()) << launches[0].problem;
  EXPECT_EQ(launches[0].Field("card_number"), "4242424242424242");
  EXPECT_EQ(launches[0].Field("year"), year);
  EXPECT_EQ(launches[0].Field("month"), "05");
  EXPECT_EQ(launches[0].Field("amount"), "20");
  const auto queries = peer_.ReceivedOn("client/orders/query");
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].Field("order_no"), "PC-88");
}

TEST_F(DepositFlowTest, EachCoinPackButtonShowsItsPackAndOpensThePanelWithIt) {
  Start("https://paycenter.invalid", true);
  const char* const coins[] = {"500", "1000", "2000", "5000", "10000", "20000", "50000"};
  const char* const prices[] = {"$5", "$10", "$20", "$50", "$100", "$200", "$500"};
  EXPECT_EQ(Dump()["deposit"].dump(),
            R"({"panelShown":false,"cardFormShown":false,"packId":0,"price":"",)"
            R"("confirmInteractable":false,"fields":)" +
                kEmptyFields + R"(,"pendingOrders":[],"creditedOrders":0})");
  EXPECT_EQ(Dump()["chargeEvents"], ordered_json::array());
  Run("seconds 3\nclick ShopButton\nseconds 0.5\n");
  for (int i = 1; i <= 7; ++i) {
    SCOPED_TRACE(i);
    const std::string name = "CoinPackButton" + std::to_string(i);
    engine::Button* button = nullptr;
    for (engine::Button* b : session_->scene().FindObjectsOfType<engine::Button>(true))
      if (b->gameObject()->name() == name) button = b;
    ASSERT_NE(button, nullptr);
    const auto label = [&](const char* child) {
      return button->transform()->Find(child)->gameObject()->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(label("ShopCoinPackCoins"), coins[i - 1]);
    EXPECT_EQ(label("ShopCoinPackPrice"), prices[i - 1]);
    std::vector<ordered_json> dumps = Run("click " + name + "\nframes 2\ndump\nclick OnClose\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["deposit"]["packId"], i);
    EXPECT_EQ(dumps[0]["deposit"]["price"], prices[i - 1]);
    EXPECT_EQ(dumps[0]["deposit"]["panelShown"], true);
  }
  EXPECT_EQ(Dump()["deposit"]["panelShown"], false);
}

TEST_F(DepositFlowTest, TheProfilesContactButtonOpensTheSupportEmail) {
  Start("https://paycenter.invalid", true);
  std::vector<std::string> opened;
  // The handler captures the local list by reference and outlives this scope unless replaced. It
  // is therefore cleared right after the script, before an ASSERT could leave the test early.
  engine::PlatformServices::SetOpenUrl([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Run("seconds 3\nclick ProfileButton\nseconds 0.5\nclick ContactButton\n");
  engine::PlatformServices::SetOpenUrl({});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], deposit::DepositInfoUI::SupportEmailUrl());
  // rfind with position 0 can match only at the start, so a result of 0 means the address begins
  // with this text. The literal also catches a wrong address that SupportEmailUrl would produce on
  // both sides of the comparison above.
  EXPECT_EQ(
      opened[0].rfind("mailto:support@fernwhistle.invalid?subject=Contact%20us&body=ID:12345", 0),
      0u)
      << opened[0];
#if BOTTLES_WITH_DESKTOP
  EXPECT_TRUE(engine::UrlPolicy::Allowed(opened[0])) << "the desktop's opener takes it";
#endif
  EXPECT_EQ(Dump()["views"]["profileView"], true) << "the profile stays";
}

// Records the application's pause notifications.
class PauseProbe : public engine::Component {
  ENGINE_COMPONENT(PauseProbe)
 public:
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
  // In order of arrival: true for a pause, false for a resume.
  std::vector<bool> calls;
};

TEST_F(DepositFlowTest, PauseAndResumeReachTheScenesComponents) {
  Start("https://paycenter.invalid", true);
  auto* probe = session_->scene().CreateObject("Probe")->AddComponent<PauseProbe>();
  Run("frames 2\npause\nframes 2\nresume\nresume\n");
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false, false}));

  std::istringstream in("pause now\n");
  const auto parsed = engine::ParseScript(in, session_->hooks().commands);
  EXPECT_FALSE(parsed);
  EXPECT_EQ(parsed.error(), "line 1: pause takes no argument");
}

}  // namespace
