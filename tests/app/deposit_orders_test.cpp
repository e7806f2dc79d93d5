// A paid order is credited exactly once, whatever the network, the focus or the server does: the
// game's scene run headless through the runner against the loopback payment center and game
// server, with replies lost, repeated and reordered. Also what a card launch may leave in the log
// and on the wire.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "deposit/pay_center_http_manager.h"
#include "deposit/pending_orders.h"
#include "platform/core/player_prefs.h"
#include "platform/core/system_info.h"
#include "platform/net/http_client.h"
#include "tests/app/deposit_flow_fixture.h"
#include "tests/netkit/log_capture.h"

namespace {

using namespace deposit_flow;
using namespace std::chrono_literals;

constexpr const char* kQuery = "client/orders/query";
constexpr const char* kCommit = "charge/webview/commit";

int StoredCoins() { return engine::PlayerPrefs::GetInt("Coin"); }

// The game-server charge reply that opens a payment page for `orderId`.
netkit_test::PeerReply ChargeReply(const std::string& orderId) {
  const ordered_json charge = {{"code", 0},
                               {"data",
                                {{"step", "webview"},
                                 {"charge_id", 3},
                                 {"order_id", orderId},
                                 {"url", "https://pay.invalid/server-checkout"},
                                 {"monitor", {{"sub_string", {"/done"}}}}}}};
  return {200, charge.dump()};
}
// A web-view commit reply with the order's status.
netkit_test::PeerReply CommitReply(const std::string& orderId, int status) {
  return {200,
          ordered_json{{"code", 0}, {"data", {{"status", status}, {"order_id", orderId}}}}.dump()};
}
netkit_test::PeerReply LostReply() {
  netkit_test::PeerReply r = CommitReply("", 3);
  r.dropped = true;
  return r;
}

// The order numbers of the order queries the payment center received, in order.
std::vector<std::string> QueriedOrders(const PayCenterPeer& peer) {
  std::vector<std::string> orders;
  for (const auto& call : peer.ReceivedOn(kQuery)) orders.push_back(call.Field("order_no"));
  return orders;
}

// The deposit runs with the system browser caught: the addresses it was asked to open.
class DepositOrdersTest : public DepositFlowTest {
 protected:
  void SetUp() override {
    engine::PlatformServices::SetOpenUrl([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    engine::PlatformServices::SetOpenUrl({});
    DepositFlowTest::TearDown();
  }

  // The shop on the splash's end.
  void OpenShop() { Run("seconds 3\nclick ShopButton\nseconds 0.5\n"); }
  // From the deposit panel: a card launch whose reply sends the player to the system browser.
  void PayByCardInTheBrowser() {
    const std::size_t before = opened_.size();
    Run("click credit_card\nframes 2\n" + CardScript() + "click OnConfirm\n");
    ASSERT_TRUE(RunUntil([&] { return opened_.size() > before; }));
  }
  // From the deposit panel: PayPal, its page open, then the page at its end marker and the
  // watch's next tick.
  void PayByPayPalToTheEnd() {
    Run("click paypal\n");
    ASSERT_TRUE(RunUntil(PageShown));
    Run("page https://pay.invalid/done?ok=1\nseconds 1.1\n");
  }
  bool CoinsReach(int coins) {
    return RunUntil([&] { return StoredCoins() == coins; }) && RunUntilQuiet();
  }

  std::vector<std::string> opened_;
};

// Two orders' queries meet: a card payment (pack 3) goes to the system browser; back in the shop
// the player buys pack 7 with PayPal and its page opens; then the card's return (the application
// loses and regains the focus, which asks about the card's order) and the page's end (which
// asks about the PayPal order) come in either order, the first query held by the server for
// 1.5 s. Neither is dropped.
class TwoOrdersMeetTest : public DepositOrdersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoOrdersMeetTest, BothOrdersAreQueriedAndEachIsCreditedOnce) {
  const bool cardFirst = GetParam();
  peer_.Script("payments/credit_card",
               {PayAnswer::Ok(CardLaunchData("browser", "PC-A", "",
                                             "https://pay.invalid/card-browser", {}, {}))});
  peer_.Script(
      "payments/paypal",
      {PayAnswer::Ok(LaunchData("webview", "PC-P", "", "https://pay.invalid/paypal", {"/done"}))});
  // The first query to arrive is held 1.5 s; the other is answered at once.
  const std::string first = cardFirst ? "PC-A" : "PC-P";
  const std::string second = cardFirst ? "PC-P" : "PC-A";
  peer_.Script(kQuery, {PayAnswer::Ok(QueryData(first, 3)).After(1500ms),
                        PayAnswer::Ok(QueryData(second, 3))});
  Start(peer_.BaseUrl(), true);
  OpenShop();

  Run("click CoinPackButton3\nframes 2\n");
  PayByCardInTheBrowser();
  Run("click _OnClose_\nframes 2\nclick OnClose\nframes 2\nclick CoinPackButton7\nframes 2\n"
      "click paypal\n");
  ASSERT_TRUE(RunUntil(PageShown));
  const std::string cardReturn = "pause\nresume\nframes 2\n";
  const std::string pageEnd = "page https://pay.invalid/done?ok=1\nseconds 1.1\n";
  Run(cardFirst ? cardReturn : pageEnd);
  ASSERT_TRUE(RunUntil([&] { return peer_.ReceivedOn(kQuery).size() == 1; }));
  Run(cardFirst ? pageEnd : cardReturn);
  ASSERT_TRUE(CoinsReach(200 + 2000 + 50000));

  EXPECT_EQ(QueriedOrders(peer_), (std::vector<std::string>{first, second}));
  for (const auto& call : peer_.ReceivedOn(kQuery)) EXPECT_TRUE(call.Ok()) << call.problem;
  const ordered_json dump = Dump();
  std::multiset<std::string> events;
  for (const auto& e : dump["chargeEvents"]) events.insert(e.dump());
  EXPECT_EQ(events, (std::multiset<std::string>{R"({"event":"success","id":3})",
                                                R"({"event":"success","id":7})"}));
  EXPECT_EQ(dump["notifications"], ordered_json::array());
  EXPECT_EQ(dump["deposit"]["pendingOrders"], ordered_json::array());
  EXPECT_EQ(dump["deposit"]["creditedOrders"], 2);
  EXPECT_EQ(dump["deposit"]["cardFormShown"], false) << "its paid order closed it";
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoOrdersMeetTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "CardReturnFirst" : "PageEndFirst";
                         });

TEST_F(DepositOrdersTest, AnOrderWhoseQueryFailedIsAskedAgainAtAResumeAMinuteLater) {
  peer_.Script("payments/paypal",
               {PayAnswer::Ok(
                   LaunchData("webview", "PC-5", "", "https://pay.invalid/checkout", {"/done"}))});
  peer_.Script(kQuery, {PayAnswer::HttpStatus(500), PayAnswer::Ok(QueryData("PC-5", 3))});
  Start(peer_.BaseUrl(), true);
  OpenPackThree();
  PayByPayPalToTheEnd();
  ASSERT_TRUE(RunUntil([] { return BuyStatus() == 2; }) && RunUntilQuiet());

  // The first confirmation does what it always did; the order stays.
  ordered_json dump = Dump();
  EXPECT_EQ(dump["notifications"], ordered_json::array({"<color=#00FFDFFF>Failed</color>"}));
  EXPECT_EQ(dump["chargeEvents"].dump(), R"([{"event":"failed","id":3}])");
  EXPECT_EQ(dump["deposit"]["pendingOrders"].dump(), R"([{"orderNo":"PC-5","packId":3,"asks":1}])");

  // A resume within the minute asks nothing; one a minute later asks with the plain query.
  Run("pause\nresume\nframes 2\n");
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_EQ(peer_.ReceivedOn(kQuery).size(), 1u);
  Run("seconds 61\npause\nresume\nframes 2\n");
  ASSERT_TRUE(CoinsReach(2200));
  dump = Dump();
  EXPECT_EQ(dump["chargeEvents"].dump(), R"([{"event":"success","id":3}])");
  EXPECT_EQ(dump["notifications"], ordered_json::array()) << "an ask again shows nothing";
  EXPECT_EQ(dump["deposit"]["pendingOrders"], ordered_json::array());
  EXPECT_EQ(dump["deposit"]["creditedOrders"], 1);
  const auto queries = peer_.ReceivedOn(kQuery);
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_EQ(queries[0].Field("pay_status"), "1");
  EXPECT_FALSE(queries[1].Has("pay_status")) << "the plain order query";
  EXPECT_TRUE(queries[1].Ok()) << queries[1].problem;

  // A paid order is not asked about again.
  Run("seconds 61\npause\nresume\nframes 2\n");
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_EQ(peer_.ReceivedOn(kQuery).size(), 2u);
  EXPECT_EQ(StoredCoins(), 2200);
}

TEST_F(DepositOrdersTest, ACardOrderStillPayingAfterTheBrowserIsAskedAgainAtALaterResume) {
  peer_.Script("payments/credit_card",
               {PayAnswer::Ok(CardLaunchData("browser", "PC-B", "",
                                             "https://pay.invalid/card-browser", {}, {}))});
  peer_.Script(kQuery, {PayAnswer::Ok(QueryData("PC-B", 1)), PayAnswer::Ok(QueryData("PC-B", 3))});
  Start(peer_.BaseUrl(), true);
  OpenPackThree();
  PayByCardInTheBrowser();
  ordered_json dump = Dump();
  EXPECT_EQ(dump["deposit"]["pendingOrders"].dump(), R"([{"orderNo":"PC-B","packId":3,"asks":0}])")
      << "entered before the browser opened";

  Run("pause\nresume\nframes 2\n");
  ASSERT_TRUE(RunUntil([&] { return peer_.ReceivedOn(kQuery).size() == 1; }) && RunUntilQuiet());
  dump = Dump();
  EXPECT_EQ(dump["notifications"], ordered_json::array({"<color=#00FFDFFF>Failed</color>"}));
  EXPECT_EQ(dump["chargeEvents"].dump(), R"([{"event":"failed","id":3}])");
  EXPECT_EQ(dump["deposit"]["pendingOrders"].dump(), R"([{"orderNo":"PC-B","packId":3,"asks":1}])");

  Run("seconds 61\npause\nresume\nframes 2\n");
  ASSERT_TRUE(CoinsReach(2200));
  dump = Dump();
  EXPECT_EQ(dump["chargeEvents"].dump(), R"([{"event":"success","id":3}])");
  EXPECT_EQ(dump["deposit"]["pendingOrders"], ordered_json::array());
  EXPECT_EQ(QueriedOrders(peer_), (std::vector<std::string>{"PC-B", "PC-B"}));
  for (const auto& call : peer_.ReceivedOn(kQuery)) EXPECT_FALSE(call.Has("pay_status"));
}

TEST_F(DepositOrdersTest, AnOrderWhoseRepliesWereAllLostIsAskedAgainAtTheNextStart) {
  peer_.Script("payments/paypal",
               {PayAnswer::Ok(
                   LaunchData("webview", "PC-L", "", "https://pay.invalid/checkout", {"/done"}))});
  peer_.Script(kQuery, {PayAnswer::Dropped()});
  Start(peer_.BaseUrl(), true);
  OpenPackThree();
  PayByPayPalToTheEnd();
  // Five attempts, each reply lost on its way; nothing reaches the game.
  ASSERT_TRUE(RunUntil([&] { return peer_.ReceivedOn(kQuery).size() == 5; }) && RunUntilQuiet());
  ordered_json dump = Dump();
  EXPECT_EQ(dump["chargeEvents"], ordered_json::array());
  EXPECT_EQ(dump["notifications"], ordered_json::array());
  EXPECT_EQ(dump["deposit"]["pendingOrders"].dump(), R"([{"orderNo":"PC-L","packId":3,"asks":1}])");
  std::ifstream file(DataDir() + "/orders.json");
  std::stringstream kept;
  kept << file.rdbuf();
  EXPECT_NE(kept.str().find("\"PC-L\""), std::string::npos) << "the order is in the data folder";

  // The game is closed and started again; the server now answers.
  peer_.Script(kQuery, {PayAnswer::Ok(QueryData("PC-L", 3))});
  Restart(peer_.BaseUrl(), true);
  ASSERT_TRUE(CoinsReach(2200));
  dump = Dump();
  EXPECT_EQ(dump["chargeEvents"].dump(), R"([{"event":"success","id":3}])");
  EXPECT_EQ(dump["deposit"]["pendingOrders"], ordered_json::array());
  EXPECT_EQ(dump["deposit"]["creditedOrders"], 1);
  const auto queries = peer_.ReceivedOn(kQuery);
  ASSERT_EQ(queries.size(), 6u);
  EXPECT_FALSE(queries[5].Has("pay_status"));

  // Another start asks nothing more.
  Restart(peer_.BaseUrl(), true);
  Run("frames 5\n");
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_EQ(peer_.ReceivedOn(kQuery).size(), 6u);
  EXPECT_EQ(StoredCoins(), 2200);
}

TEST_F(DepositOrdersTest, AGameServerOrderWhoseCommitRepliesWereLostIsCommittedAgainAtAResume) {
  server_.Script("charge/create/", {ChargeReply("paypal_601")});
  server_.Script(kCommit, {LostReply()});
  Start(server_.BaseUrl(), false);
  OpenPackThree();
  PayByPayPalToTheEnd();
  ASSERT_TRUE(RunUntil([] { return BuyStatus() == 2; }) && RunUntilQuiet());
  ordered_json dump = Dump();
  // After its last attempt the commit reports the failure once.
  EXPECT_EQ(dump["chargeEvents"].dump(), R"([{"event":"failed","id":3}])");
  EXPECT_EQ(dump["deposit"]["pendingOrders"].dump(),
            R"([{"orderNo":"paypal_601","packId":3,"asks":1}])");

  server_.Script(kCommit, {CommitReply("paypal_601", 3)});
  Run("seconds 61\npause\nresume\nframes 2\n");
  ASSERT_TRUE(CoinsReach(2200));
  dump = Dump();
  EXPECT_EQ(dump["chargeEvents"].dump(), R"([{"event":"success","id":3}])");
  EXPECT_EQ(dump["deposit"]["pendingOrders"], ordered_json::array());
  std::vector<netkit_test::PeerRequest> commits;
  for (const auto& r : server_.Received())
    if (r.api == kCommit) commits.push_back(r);
  ASSERT_EQ(commits.size(), 6u) << "five attempts, then the ask again";
  EXPECT_EQ(commits[5].FieldNames(),
            (std::vector<std::string>{"order_id", "timestamp", "signature"}))
      << "the commit of the order id alone";
  EXPECT_EQ(commits[5].Field("order_id"), "paypal_601");
  EXPECT_TRUE(commits[5].signatureOk) << commits[5].problem;
}

// The same order reported paid twice (two launches answered with one order number) on each
// route: its pack is credited once.
TEST_F(DepositOrdersTest, AnOrderReportedPaidTwiceIsCreditedOnce) {
  for (const bool payCenter : {true, false}) {
    SCOPED_TRACE(payCenter ? "payment center" : "game server");
    peer_.Script("payments/paypal",
                 {PayAnswer::Ok(LaunchData("webview", "PC-9", "", "https://pay.invalid/checkout",
                                           {"/done"}))});
    peer_.Script(kQuery, {PayAnswer::Ok(QueryData("PC-9", 3))});
    server_.Script("charge/create/", {ChargeReply("paypal_909")});
    server_.Script(kCommit, {CommitReply("paypal_909", 3)});
    netkit_test::LogCapture log;
    if (payCenter) {
      Start(peer_.BaseUrl(), true);
    } else {
      Restart(server_.BaseUrl(), false);
    }
    const int before = StoredCoins();
    Run("seconds 3\nclick ShopButton\nseconds 0.5\n");
    for (int launch = 0; launch < 2; ++launch) {
      SCOPED_TRACE(launch);
      Run("click CoinPackButton3\nframes 2\n");
      PayByPayPalToTheEnd();
      ASSERT_TRUE(RunUntil([] { return BuyStatus() == 3; }) && RunUntilQuiet());
      // A paid payment-center order closes the panel; a game-server one leaves it to the player.
      Run(payCenter ? "seconds 1.5\n" : "seconds 1.5\nclick OnClose\nframes 2\n");
    }
    const ordered_json dump = Dump();
    EXPECT_EQ(StoredCoins(), before + 2000);
    EXPECT_EQ(dump["chargeEvents"].dump(), R"([{"event":"success","id":3}])");
    EXPECT_EQ(dump["notifications"], ordered_json::array());
    EXPECT_EQ(dump["deposit"]["pendingOrders"], ordered_json::array());
    EXPECT_TRUE(log.Has("was credited before; nothing is credited again")) << log.All();
  }
}

// A server that echoes what it was sent, in an error status or in a success: nothing of the card
// reaches the log or the dump.
TEST_F(DepositOrdersTest, NothingOfACardLaunchIsLoggedWhenTheServerEchoesIt) {
  struct Case {
    const char* name;
    PayAnswer answer;
    const char* statusLine;
  };
  const Case cases[] = {
      {"HTTP 500 echoing the form", PayAnswer::Echo(500), "OnConfirm_PayC: status=0 "},
      {"HTTP 200 echoing the form", PayAnswer::Echo(200), "OnConfirm_PayC: status=-1 "},
  };
  bool started = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer_.Script("payments/credit_card", {c.answer});
    netkit_test::LogCapture log;
    if (!started) {
      Start(peer_.BaseUrl(), true);
      started = true;
    } else {
      Restart(peer_.BaseUrl(), true);
    }
    const std::size_t before = peer_.ReceivedOn("payments/credit_card").size();
    OpenPackThree();
    std::vector<ordered_json> dumps =
        Run("click credit_card\nframes 2\n" + CardScript() + "click OnConfirm\ndump\n");
    ASSERT_TRUE(
        RunUntil([&] { return peer_.ReceivedOn("payments/credit_card").size() == before + 1; }) &&
        RunUntilQuiet());
    dumps.push_back(Dump());
    const auto launches = peer_.ReceivedOn("payments/credit_card");
    ASSERT_EQ(launches.size(), before + 1);
    EXPECT_EQ(launches.back().Field("card_number"), kCardNumber) << "the server got the card";
    EXPECT_NE(launches.back().body.find(kCardNumber), std::string::npos);

    EXPECT_TRUE(log.Has(c.statusLine)) << log.All();
    EXPECT_TRUE(log.Has("【PayCenter Response payments/credit_card】") || log.Has("(a body of "))
        << log.All();
    // The echo is the form as sent: every field of it, the names and the e-mail included.
    for (const char* secret : {kCardNumber, "card_number", "cvc=", "Lovelace", "ada%40example"})
      EXPECT_FALSE(log.Has(secret)) << secret << " in the log:\n" << log.All();
    for (const ordered_json& d : dumps)
      for (const char* secret : {kCardNumber, "card_number", "cvc="})
        EXPECT_EQ(d.dump().find(secret), std::string::npos) << secret << " in a dump";
    EXPECT_EQ(dumps.back()["notifications"],
              ordered_json::array({"<color=#00FFDFFF>Failed</color>"}));
  }
}

TEST_F(DepositOrdersTest, ACardLaunchOverPlainHttpToAnotherHostIsRefusedAndNothingIsSent) {
  netkit_test::LogCapture log;
  Start("http://192.0.2.7:8080", true);
  OpenPackThree();
  Run("click credit_card\nframes 2\n" + CardScript() + "click OnConfirm\nframes 5\n");
  const ordered_json dump = Dump();
  EXPECT_EQ(dump["notifications"], ordered_json::array({"<color=#00FFDFFF>Failed</color>"}));
  EXPECT_EQ(dump["chargeEvents"], ordered_json::array());
  EXPECT_EQ(dump["deposit"]["cardFormShown"], true);
  EXPECT_TRUE(log.Has("card data is not sent unencrypted")) << log.All();
  EXPECT_FALSE(log.Has("【PayCenterRequest payments/credit_card】")) << "never signed nor sent";
  deposit::PayCenterHttpManager* transport = deposit::PayCenterHttpManager::Instance();
  ASSERT_NE(transport, nullptr);
  EXPECT_EQ(transport->client()->PendingCount(), 0u);
  EXPECT_TRUE(deposit::PayCenterHttpManager::uniqueAPIs.empty());
}

TEST_F(DepositOrdersTest, AnOrderNumberWithReservedCharactersIsQueriedAndSignedAsItIs) {
  const std::string orderNo = "PC #7+1 50%\xC3\xA9&x=y";
  peer_.Script("payments/paypal", {PayAnswer::Ok(LaunchData("complete", orderNo, "", "", {}))});
  peer_.Script(kQuery, {PayAnswer::Ok(QueryData(orderNo, 3))});
  Start(peer_.BaseUrl(), true);
  OpenPackThree();
  Run("click paypal\n");
  ASSERT_TRUE(CoinsReach(2200));
  const auto queries = peer_.ReceivedOn(kQuery);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].Field("order_no"), orderNo) << "the server decodes the number as it is";
  EXPECT_TRUE(queries[0].Ok()) << queries[0].problem << " (what is signed is what it decodes)";
  EXPECT_NE(queries[0].query.find("&order_no=PC%20%237%2B1%2050%25%C3%A9%26x%3Dy&"),
            std::string::npos)
      << queries[0].query;
  EXPECT_EQ(Dump()["chargeEvents"].dump(), R"([{"event":"success","id":3}])");
}

}  // namespace
