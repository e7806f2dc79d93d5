// The deposit panel and the coin-pack store against the loopback payment center and game server:
// the packs, the launches of both routes, the order query of a completed payment, the failures
// of each step, the pack an attempt keeps, and the handlers held once.
#include "deposit/deposit_info_ui.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "deposit/coin_pack_store.h"
#include "deposit/pay_center_http_manager.h"
#include "netkit/kit/server_time_tool.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "tests/deposit/deposit_info_ui_fixture.h"
#include "tests/netkit/log_capture.h"

using deposit::CoinPackStore;
using deposit::DepositInfoUI;
using deposit_test::kCashAppApi;
using deposit_test::kChargeCreateApi;
using deposit_test::kCheckout;
using deposit_test::kCommitApi;
using deposit_test::kPaypalApi;
using deposit_test::kQueryApi;
using deposit_test::LaunchData;
using deposit_test::PayAnswer;
using deposit_test::PayCall;
using deposit_test::PeerJson;
using deposit_test::QueryData;
using netkit_test::LogCapture;
using netkit_test::PeerReply;

namespace {

// Compared with whole notice texts, so the colour tag is part of the match.
const std::string kFailed = "<color=#00FFDFFF>Failed</color>";

using DepositInfoUITest = deposit_test::DepositInfoUITest;

// A game-server reply of code 0 with `data`.
PeerReply ServerOk(const PeerJson& data) {
  // The outcome sits in the body's code: the HTTP status is 200 here and also in the refused reply
  // (code 1001) that the game-server test scripts.
  PeerJson body = {{"code", 0}, {"message", "ok"}, {"data", data}};
  return {200, body.dump()};
}

// The end time is written only when given, so a plain "webview" reply has no risk_charge_end_time
// at all. It counts seconds of server time: the callers pass now - 5 or now + 600.
PeerJson ChargeData(const std::string& step, std::optional<int> riskEnd = std::nullopt) {
  PeerJson data = {{"step", step},
                   {"charge_id", 3},
                   {"order_id", "paypal_88"},
                   {"url", "https://pay.invalid/server-checkout"},
                   {"monitor", {{"sub_string", {"/done"}}}}};
  if (riskEnd) data["risk_charge_end_time"] = *riskEnd;
  return data;
}

// A row holds the index asked for, then the id, price and coins expected. Index 3 gives pack 3 at
// 20 with 2000 coins; 0, 8, 9 and -3 lie outside 1 to 7 and give pack 1 at 5 with 500.
TEST(CoinPackStoreTable, EachIndexMakesItsPackAndAnyOtherIndexPackOne) {
  const struct {
    int index, id;
    double amount;
    int coins;
  } cases[] = {{1, 1, 5, 500},     {2, 2, 10, 1000},   {3, 3, 20, 2000},   {4, 4, 50, 5000},
               {5, 5, 100, 10000}, {6, 6, 200, 20000}, {7, 7, 500, 50000}, {0, 1, 5, 500},
               {8, 1, 5, 500},     {9, 1, 5, 500},     {-3, 1, 5, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const netkit::Commodity pack = CoinPackStore::MakeCommodity(c.index);
    EXPECT_EQ(pack.id, c.id);
    EXPECT_DOUBLE_EQ(pack.amount, c.amount);
    // posision carries the pack's coins; the extra_items entry "2" repeats the number as a double.
    EXPECT_EQ(pack.posision, c.coins);
    ASSERT_EQ(pack.extra_items.size(), 1u);
    EXPECT_DOUBLE_EQ(pack.extra_items.at("2"), c.coins);
    // The product id follows the pack made, not the index asked for: index 9 gives "1".
    EXPECT_EQ(pack.productId, std::to_string(c.id));
    EXPECT_TRUE(pack.type.empty());
    EXPECT_FALSE(pack.first_buy.has_value());
    EXPECT_EQ(pack.extra_recommend, 0);
  }
  // After eleven lookups the table still has its seven packs, so a fallback index adds no entry.
  EXPECT_EQ(CoinPackStore::ProductDataDict().size(), 7u);
}

TEST_F(DepositInfoUITest, ThePanelIsBoundByPathAndHiddenUntilAPackIsBought) {
  EXPECT_FALSE(PanelShown());
  ASSERT_TRUE(panel_->text_amount);
  for (const char* name : {"paypal", "credit_card", "cash_app"})
    EXPECT_NE(PanelButton(std::string("No_Main/Info/Channels/") + name), nullptr) << name;
  // Pointers are compared, so the bound fields must be the very buttons under these paths, not
  // lookalikes elsewhere in the tree.
  EXPECT_EQ(panel_->closeBtn.get(), PanelButton("No_Main/OnClose"));
  EXPECT_EQ(panel_->contactUsBtn.get(), PanelButton("No_Main/Contact/Button"));

  // Index 3 and index 9 (no such pack: pack 1).
  Buy(3);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Price(), "$20");
  EXPECT_EQ(panel_->commodity.id, 3);
  panel_->closeBtn->onClick.Invoke();
  EXPECT_FALSE(PanelShown());
  // Bought after a close, the pack reaches the label at once: index 9 falls back to pack 1, hence
  // "$5".
  Buy(9);
  EXPECT_EQ(Price(), "$5");
  EXPECT_EQ(panel_->commodity.id, 1);

  // Shown again while shown: the pack changes, the label waits for a refresh.
  Buy(7);
  EXPECT_EQ(panel_->commodity.id, 7);
  EXPECT_EQ(Price(), "$5");
  // The refresh takes the pack held at that moment, pack 7 at 500, without the panel being closed
  // first.
  panel_->OnRefreshUI();
  EXPECT_EQ(Price(), "$500");
}

// A launch answered with "complete" needs no web page: the order is queried straight away, and
// status 3 leads to the success event, the coins and a closed panel. Index 9 takes the same path
// with the fallback pack, so the event carries id 1 and 500 coins come in.
TEST_F(DepositInfoUITest, ACompletedPaymentIsQueriedAtOnceAndAPaidOrderCreditsThePackOnce) {
  const struct {
    int index;
    int coins;
  } cases[] = {{3, 2000}, {9, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // Emptied for each pass, or the wait below would be met at once by the event of the pass
    // before.
    successes_.clear();
    // An order of its own each time: a second paid answer for one order credits nothing.
    const std::string orderNo = "PC-9-" + std::to_string(c.index);
    peer_.Script(kPaypalApi, {PayAnswer::Ok(LaunchData("complete", orderNo, "", "", {}))});
    peer_.Script(kQueryApi, {PayAnswer::Ok(QueryData(orderNo, 3))});
    // Coins of the first pass stay in the balance, so each pass measures its own gain from here.
    const int before = StoredCoins();
    Buy(c.index);
    Tap("paypal");
    ASSERT_TRUE(RunUntil([&] { return !successes_.empty(); }));
    // Running on past the event gives a second query or credit the time to show up before the
    // checks.
    ASSERT_TRUE(RunUntilQuiet());
    const std::vector<PayCall> queries = peer_.ReceivedOn(kQueryApi);
    // The peer keeps what earlier passes sent, so this pass's query is the last one.
    ASSERT_FALSE(queries.empty());
    EXPECT_EQ(queries.back().method, "GET");
    EXPECT_EQ(queries.back().Field("order_no"), orderNo);
    // The panel's own query leaves pay_status out; the web view's query is the one that sends it.
    EXPECT_FALSE(queries.back().Has("pay_status"));
    EXPECT_EQ(successes_, std::vector<int>{CoinPackStore::MakeCommodity(c.index).id});
    EXPECT_EQ(StoredCoins(), before + c.coins) << "credited once";
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(canvas_->webView.get(), nullptr) << "no payment page for a completed payment";
  }
  EXPECT_TRUE(failures_.empty());
  EXPECT_TRUE(notices_.empty());
  RunSeconds(1.2);  // the count-up
  // The stored balance has its final value at once, while currentCoin climbs to it over several
  // frames, so the two are compared only after the count-up.
  EXPECT_EQ(game_->currentCoin, StoredCoins());
}

// Whatever the reason an order is unpaid, the outcome is the same: one failure event with the
// pack's id, one notice, no coins, and the panel left open for another tap.
TEST_F(DepositInfoUITest, AnOrderThatIsNotPaidFailsAndThePanelStays) {
  for (const auto& c : deposit_test::UnpaidAnswers("PC-2")) {
    SCOPED_TRACE(c.name);
    failures_.clear();
    notices_.clear();
    peer_.Script(kPaypalApi, {PayAnswer::Ok(LaunchData("complete", "PC-2", "", "", {}))});
    peer_.Script(kQueryApi, {c.answer});
    const int before = StoredCoins();
    // Made anew in each pass: a ConfirmResult line from the pass before would upset the check
    // below that a failed query writes none.
    LogCapture log;
    Buy(4);
    Tap("paypal");
    ASSERT_TRUE(RunUntil([&] { return !failures_.empty(); }));
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_EQ(failures_, std::vector<int>{4});
    EXPECT_EQ(notices_, std::vector<std::string>{kFailed});
    if (!c.line.empty()) {
      EXPECT_TRUE(log.Has(c.line)) << log.All();
    }
    // Checked both ways: the three answers that reach the result write the line, while the refused
    // query and HTTP 500 must leave it out.
    EXPECT_EQ(log.Has("ConfirmResult:"), !c.line.empty());
    EXPECT_TRUE(log.Has("OnChargeFailed prodcutIndex = 4"));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(StoredCoins(), before);
  }
  EXPECT_TRUE(successes_.empty());
}

TEST_F(DepositInfoUITest, ARefusedOrOddLaunchOnlyTellsThePlayer) {
  // The monitor object is taken out whole, so the reply offers no end markers at all, while its
  // step and address stay those of a good launch.
  PeerJson noMonitor = LaunchData("webview", "PC-5", "", kCheckout, {});
  noMonitor.erase("monitor");
  // `line` may be just part of a logged line, as the HTTP 500 text is, because Has finds pieces.
  // `notice` is false for the unknown step alone, which is logged without telling the player.
  const struct {
    const char* name;
    PayAnswer answer;
    const char* line;
    bool notice;
  } cases[] = {
      {"refused", PayAnswer::Refused(7, "x"),
       "<color=orange>LaunchPaypalCharge_PayC: status=0 error_code=7,error_msg=x</color>", true},
      {"no status", PayAnswer::NoStatus(LaunchData("webview", "PC-5", "", kCheckout, {"/d"})),
       "<color=orange>LaunchPaypalCharge_PayC: status= </color>", true},
      {"HTTP 500", PayAnswer::HttpStatus(500),
       "<color=orange>LaunchPaypalCharge_PayC: status=0 error_code=0,error_msg=Request "
       "Successfully, but server error. Status Code: 500",
       true},
      {"status 1 without data", PayAnswer::Ok(),
       "<color=orange>LaunchPaypalCharge_PayC: status=1 without data</color>", true},
      {"a payment page without end markers", PayAnswer::Ok(noMonitor),
       "LaunchPaypalCharge_PayC: the payment page came without its end markers", true},
      {"a step of another kind", PayAnswer::Ok(LaunchData("wait_form", "PC-5", "", "", {})),
       "paypal 充值不应该出现的步骤 payc_response.data.step = wait_form", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notices_.clear();
    peer_.Script(kPaypalApi, {c.answer});
    LogCapture log;
    Buy(2);
    Tap("paypal");
    // These cases fire no event that could be waited for, so a pass is over when both transports
    // are idle.
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_TRUE(log.Has(c.line)) << log.All();
    EXPECT_EQ(notices_, c.notice ? std::vector<std::string>{kFailed} : std::vector<std::string>{});
    EXPECT_EQ(canvas_->webView.get(), nullptr);
    EXPECT_TRUE(PanelShown());
  }
  EXPECT_TRUE(successes_.empty());
  EXPECT_TRUE(failures_.empty()) << "a launch fires no event";
  // Several of the replies name order PC-5, yet a launch that ends here must not ask about it.
  EXPECT_TRUE(peer_.ReceivedOn(kQueryApi).empty());
}

// Both channels run the same course: launch, payment page, end marker, order query, coins. Two
// order ids are in play: order_no comes from the payment center's reply, while order_id is the one
// the launch itself sent as app_order_id.
TEST_F(DepositInfoUITest, ALaunchOpensThePaymentPageWithTheOrderOfBothSides) {
  const struct {
    const char* channel;
    const char* api;
  } cases[] = {{"paypal", kPaypalApi}, {"cash_app", kCashAppApi}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    const std::string orderNo = std::string("PC-31-") + c.channel;
    // The delay keeps the launch in flight while the waiting cell is checked. The text "ignored"
    // in the reply must not turn up later: the order id expected below is the local one.
    peer_.Script(c.api,
                 {PayAnswer::Ok(LaunchData("webview", orderNo, "ignored", kCheckout, {"/done"}))
                      .After(std::chrono::milliseconds(200))});
    Buy(3);
    Tap(c.channel);
    // Checked right after the tap with no frame in between, so the cell has to appear within the
    // tap itself.
    EXPECT_TRUE(CellShown("PayC_DepositInfoUI"));
    ASSERT_TRUE(RunUntil([&] { return canvas_->webView.get() != nullptr; }));
    EXPECT_FALSE(CellShown("PayC_DepositInfoUI"));
    EXPECT_TRUE(PanelShown()) << "the panel stays under the page";

    const std::vector<PayCall> launches = peer_.ReceivedOn(c.api);
    ASSERT_EQ(launches.size(), 1u);
    const PayCall& launch = launches[0];
    EXPECT_TRUE(launch.Ok()) << launch.problem;
    EXPECT_EQ(launch.method, "POST");
    // The whole list is compared, so a field added to or dropped from the launch fails here.
    EXPECT_EQ(launch.FieldNames(),
              (std::vector<std::string>{"nonce", "app_key", "app_user_id", "app_order_id", "amount",
                                        "callback_url", "currency", "timestamp", "signature"}));
    EXPECT_EQ(launch.Field("amount"), "20");
    EXPECT_EQ(launch.Field("callback_url"), "http://");
    EXPECT_EQ(launch.Field("currency"), "USD");
    // regex_match takes the whole field, not a part of it: the fifth group must have exactly six
    // digits and the text must end in 12345.
    EXPECT_TRUE(std::regex_match(launch.Field("app_order_id"),
                                 std::regex(R"(\d{4}-\d{1,2}-\d{1,2}-\d+-\d{6}-12345)")))
        << launch.Field("app_order_id");

    ASSERT_TRUE(canvas_->webViewParams);
    const deposit::WebViewParams& params = *canvas_->webViewParams;
    EXPECT_EQ(params.deposite_type, c.channel);
    EXPECT_EQ(params.order_no, orderNo);
    EXPECT_EQ(params.order_id, launch.Field("app_order_id")) << "the local order id";
    EXPECT_EQ(params.url, kCheckout);
    EXPECT_EQ(params.charge_id, 3);
    EXPECT_EQ(params.currency, "USD");
    EXPECT_EQ(params.sub_string, std::vector<std::string>{"/done"});
    EXPECT_TRUE(params.javascripts.empty());
    EXPECT_EQ(canvas_->commodity.id, 3);

    // The end of the page: the web view's order query, the coins and the panel closed.
    peer_.Script(kQueryApi, {PayAnswer::Ok(QueryData(orderNo, 3))});
    const int before = StoredCoins();
    successes_.clear();
    // The address contains the marker "/done", which ends the payment. The query's answer is
    // scripted beforehand because the query follows without further action from the test.
    Page()->Navigate("https://pay.invalid/done?ok=1");
    ASSERT_TRUE(RunUntil([&] { return !successes_.empty(); }));
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_EQ(successes_, std::vector<int>{3});
    EXPECT_EQ(StoredCoins(), before + 2000);
    EXPECT_FALSE(PanelShown());
    peer_.Script(c.api, {});
  }
  EXPECT_TRUE(notices_.empty());
}

// A busy path drops a second tap on itself but does not block the other channel's path. Four taps
// therefore make three launches: PayPal, Cash App, and PayPal again once its reply is in.
TEST_F(DepositInfoUITest, EveryTapIsANewOrderAndATapWhileTheLaunchRunsIsDropped) {
  // The step "unexpected" ends a launch with no page and no query, so the panel stays open for the
  // next tap. The 300 ms keep the PayPal path busy during the second one.
  peer_.Script(kPaypalApi, {PayAnswer::Ok(LaunchData("unexpected", "PC-1", "", "", {}))
                                .After(std::chrono::milliseconds(300))});
  peer_.Script(kCashAppApi, {PayAnswer::Ok(LaunchData("unexpected", "PC-1", "", "", {}))});
  Buy(5);
  Tap("paypal");
  Tap("paypal");    // the PayPal path is busy: dropped
  Tap("cash_app");  // another path: sent
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_EQ(peer_.ReceivedOn(kPaypalApi).size(), 1u);
  EXPECT_EQ(peer_.ReceivedOn(kCashAppApi).size(), 1u);
  Tap("paypal");
  ASSERT_TRUE(RunUntilQuiet());
  std::vector<std::string> orders;
  // Both channels' launches are gathered. The first two were tapped back to back, so their ids
  // must differ even when made at nearly the same moment.
  for (const PayCall& call : peer_.Received()) orders.push_back(call.Field("app_order_id"));
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_NE(orders[0], orders[1]);
  EXPECT_NE(orders[0], orders[2]);
  EXPECT_NE(orders[1], orders[2]);
}

// The pack is fixed when the channel is tapped. The panel moves on to pack 6 (20000 coins) during
// the launch, and pack 3's 2000 coins must still be the ones credited, with or without a payment
// page.
TEST_F(DepositInfoUITest, AnAttemptCreditsThePackItStartedWithWhateverThePanelShowsLater) {
  for (const char* step : {"complete", "webview"}) {
    SCOPED_TRACE(step);
    successes_.clear();
    const std::string orderNo = std::string("PC-3-") + step;
    peer_.Script(kPaypalApi, {PayAnswer::Ok(LaunchData(step, orderNo, "", kCheckout, {"/done"}))
                                  .After(std::chrono::milliseconds(200))});
    peer_.Script(kQueryApi, {PayAnswer::Ok(QueryData(orderNo, 3))});
    const int before = StoredCoins();
    Buy(3);
    Tap("paypal");
    panel_->Show(CoinPackStore::MakeCommodity(6));  // another pack while the launch runs
    // For "complete" this covers the launch and the query after it; for "webview" it ends with the
    // page open and the order not yet asked about.
    ASSERT_TRUE(RunUntilQuiet());
    if (std::string(step) == "webview") {
      ASSERT_NE(Page(), nullptr);
      EXPECT_EQ(panel_->commodity.id, 6);
      // The page never reached "/done": closing it also leads to the order query, and the paid
      // answer counts.
      Page()->RequestClose();
      ASSERT_TRUE(RunUntilAnswered());
    }
    ASSERT_TRUE(RunUntil([&] { return !successes_.empty(); }));
    EXPECT_EQ(successes_, std::vector<int>{3});
    EXPECT_EQ(StoredCoins(), before + 2000) << "pack 3's coins, not pack 6's";
  }
}

// A handler registered twice would credit a pack twice, so the listener counts must stay the same
// however often the panel opens or the store starts.
TEST_F(DepositInfoUITest, TheHandlersAreHeldOnceHoweverOftenThePanelShows) {
  netkit::FunctionDefine* fd = netkit::FunctionDefine::Instance();
  ASSERT_NE(fd, nullptr);
  // The fixture's recorders and the store's handlers.
  const int successListeners = fd->chargeSuccessCallBackParams1.listenerCount();
  const int failureListeners = fd->chargeFailCallBackParams1.listenerCount();
  EXPECT_EQ(successListeners, 2);
  EXPECT_EQ(failureListeners, 2);
  for (int i = 1; i <= 7; ++i) {
    Buy(i);
    panel_->ClosePanel();
  }
  store_->Start();  // once all objects are created, again: still one each
  EXPECT_EQ(fd->chargeSuccessCallBackParams1.listenerCount(), successListeners);
  EXPECT_EQ(fd->chargeFailCallBackParams1.listenerCount(), failureListeners);

  const int before = StoredCoins();
  LogCapture log;
  netkit::Commodity pack = CoinPackStore::MakeCommodity(2);
  // Sets the two coin figures of the pack apart: 7 here against 1000 in posision, so the balance
  // shows which one is used.
  pack.extra_items["2"] = 7;  // the coins credited are posision's
  fd->OnChargeSucc(pack);
  EXPECT_EQ(StoredCoins(), before + 1000);
  EXPECT_TRUE(log.Has("OnChargeSuccess prodcutIndex = 2"));
  // The failure handler writes its line and leaves the balance alone.
  fd->OnChargeFailed(CoinPackStore::MakeCommodity(2), 0, "", false);
  EXPECT_TRUE(log.Has("OnChargeFailed prodcutIndex = 2"));
  EXPECT_EQ(StoredCoins(), before + 1000);

  // A destroyed store lets go of both.
  scene_.Destroy(store_->gameObject());
  // A frame is run before the counts are read, so a destruction put off until the frame's end is
  // covered as well.
  scene_.Frame(0.02f);
  EXPECT_EQ(fd->chargeSuccessCallBackParams1.listenerCount(), successListeners - 1);
  EXPECT_EQ(fd->chargeFailCallBackParams1.listenerCount(), failureListeners - 1);
  // The fixture's Buy goes through this pointer, so no pack can be bought from here on.
  EXPECT_FALSE(CoinPackStore::instance);
}

// With isPayCenter off, the same tap goes to the game server. A "risk_control" step opens the page
// once its end time has passed; before that it gives the failure notice, as a refusal or a reply
// without data does.
TEST_F(DepositInfoUITest, TheGameServerRouteOpensThePageUnlessRiskControlHoldsTheOrder) {
  fd_->isPayCenter = false;
  // Read once for all cases: now - 5 is already past, and now + 600 is ten minutes ahead, far
  // beyond the length of a pass.
  const int now = netkit::ServerTimeTool::ServerTimeSpanSecondsInt32();
  const struct {
    const char* name;
    PeerReply reply;
    bool page;
  } cases[] = {
      {"a payment page", ServerOk(ChargeData("webview")), true},
      {"risk control over", ServerOk(ChargeData("risk_control", now - 5)), true},
      {"held by risk control", ServerOk(ChargeData("risk_control", now + 600)), false},
      {"refused", {200, R"({"code":1001,"message":"no"})"}, false},
      {"code 0 without data", {200, R"({"code":0,"message":"ok"})"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notices_.clear();
    gameServer_.Script(kChargeCreateApi, {c.reply});
    // Requests pile up over the passes, so the count before the tap tells when this pass's own
    // request has arrived and is the last one.
    const std::size_t sent = gameServer_.ReceivedCount();
    Buy(3);
    Tap("paypal");
    ASSERT_TRUE(RunUntil([&] { return gameServer_.ReceivedCount() > sent; }));
    ASSERT_TRUE(RunUntilQuiet());
    const netkit_test::PeerRequest request = gameServer_.Received().back();
    EXPECT_EQ(request.api, kChargeCreateApi);
    EXPECT_TRUE(request.signatureOk) << request.problem;
    EXPECT_EQ(request.Field("name"), "paypal");
    EXPECT_EQ(request.Field("charge_id"), "3");
    EXPECT_EQ(canvas_->webView.get() != nullptr, c.page);
    EXPECT_EQ(notices_, c.page ? std::vector<std::string>{} : std::vector<std::string>{kFailed});
    if (c.page) {
      const deposit::WebViewParams& params = *canvas_->webViewParams;
      // On this route order_no stays empty and the order is known by the server's order_id, the
      // reverse of a locally made id.
      EXPECT_EQ(params.order_no, "");
      EXPECT_EQ(params.order_id, "paypal_88") << "the server's order id";
      EXPECT_EQ(params.url, "https://pay.invalid/server-checkout");
      EXPECT_EQ(params.charge_id, 3);
      EXPECT_EQ(params.deposite_type, "paypal");
      EXPECT_EQ(params.currency, "");
      EXPECT_EQ(params.sub_string, std::vector<std::string>{"/done"});
      ASSERT_TRUE(DepositInfoUI::chargeCreateResponse);
      EXPECT_EQ(DepositInfoUI::chargeCreateResponse->data->order_id, "paypal_88");
      // The page has to be gone before the next case, whose check of webView would otherwise see
      // this one.
      canvas_->OnClose(true);  // confirms at the game server; this test ends here
      ASSERT_TRUE(RunUntilQuiet());
    }
    EXPECT_TRUE(PanelShown());
  }
  // Holds for the confirmations after each close too, not just for the launches.
  EXPECT_EQ(peer_.ReceivedCount(), 0u) << "nothing goes to the payment center";
  EXPECT_TRUE(successes_.empty());
}

// The card channel launches nothing itself: it hands the current pack to showCardForm and hides
// the panel. With no callback set it writes a line and the panel stays.
TEST_F(DepositInfoUITest, TheCardOpensTheCardFormWhenThereIsOne) {
  Buy(4);
  LogCapture log;
  Tap("credit_card");
  EXPECT_TRUE(log.Has("DepositInfoUI: there is no card form; the card channel does nothing"));
  EXPECT_TRUE(PanelShown());

  std::vector<int> opened;
  panel_->showCardForm = [&](const netkit::Commodity& pack) { opened.push_back(pack.id); };
  Tap("credit_card");
  EXPECT_EQ(opened, std::vector<int>{4});
  EXPECT_FALSE(PanelShown());
  // Gives a stray launch time to reach the peer; without it a count of 0 would prove little.
  RunUntilQuiet();
  EXPECT_EQ(peer_.ReceivedCount(), 0u) << "the card form makes its own attempt";
  // A channel name that none of the panel's buttons uses must send nothing either.
  panel_->OnCharge("apple_pay");
  EXPECT_EQ(peer_.ReceivedCount(), 0u);
}

}  // namespace
