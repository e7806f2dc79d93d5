#include "deposit/web_view_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deposit/pay_center_http_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "tests/deposit/web_view_canvas_fixture.h"
#include "tests/netkit/log_capture.h"

using deposit::WebViewCanvas;
using deposit::WebViewParams;
using deposit_test::kCheckout;
using deposit_test::kCommitApi;
using deposit_test::kQueryApi;
using deposit_test::Pack;
using deposit_test::PayAnswer;
using deposit_test::PayCall;
using deposit_test::PaycParams;
using deposit_test::QueryData;
using netkit::HelperFuncs;
using netkit_test::LogCapture;
using netkit_test::PeerReply;

namespace {

// Compared as a whole with the recorded notice, so the colour markup has to match as well as the
// word.
const std::string kFailed = "<color=#00FFDFFF>Failed</color>";
// The frame of a marked word in the page-event lines: two U+FFFD on each side.
const std::string kMark = "\xEF\xBF\xBD\xEF\xBF\xBD";
std::string Marked(const std::string& word) { return kMark + word + kMark; }

using WebViewCanvasTest = deposit_test::WebViewCanvasTest;

// The path is relative to the screen's root object. Callers click the result without a null test,
// so a path must follow the scene's hierarchy exactly.
engine::Button* ButtonAt(WebViewCanvas* canvas, const std::string& path) {
  engine::Transform* t = canvas->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

TEST_F(WebViewCanvasTest, ShowOpensAFreshWebViewOnThePageUnderTheToolbar) {
  // Set-up: the screen is hidden and the toolbar shows only its close button.
  EXPECT_FALSE(Shown());
  ASSERT_TRUE(canvas_->webViewTemp);
  EXPECT_FALSE(canvas_->webViewTemp->gameObject()->activeSelf());
  ASSERT_TRUE(canvas_->inputField);
  EXPECT_FALSE(canvas_->inputField->gameObject()->activeSelf());
  engine::Transform* toolbar = canvas_->transform()->Find("MobilePlatform/Toolbar");
  ASSERT_NE(toolbar, nullptr);
  for (const char* hidden : {"Go", "Back", "DescScrollView"})
    EXPECT_FALSE(toolbar->Find(hidden)->gameObject()->activeSelf()) << hidden;
  EXPECT_TRUE(toolbar->Find("Close")->gameObject()->activeSelf());
  EXPECT_FALSE(canvas_->gob_Editor->activeSelf());

  LogCapture log;
  canvas_->Show(Pack(2, 1000), PaycParams("PC-1", {"/done"}));
  EXPECT_TRUE(Shown());
  EXPECT_EQ(canvas_->buyStatus, 0);
  ASSERT_TRUE(canvas_->webView);
  // The view is a new object, not the hidden template, but it has the template's parent and so
  // takes the same place in the screen.
  engine::GameObject* view = canvas_->webView->gameObject();
  EXPECT_NE(view, canvas_->webViewTemp->gameObject());
  EXPECT_EQ(view->transform()->parent(), canvas_->webViewTemp->transform()->parent());
  EXPECT_TRUE(view->activeInHierarchy());
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Page()->loads(), (std::vector<std::string>{kCheckout}));
  EXPECT_TRUE(Page()->visible());
  EXPECT_TRUE(Page()->showSpinnerWhileLoading());
  EXPECT_EQ(Page()->backgroundColor(), engine::Color::White());
  // Asserted first because the next lines index into the log.
  ASSERT_GE(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].text, "WebViewCanvas Show");
  EXPECT_EQ(log.lines[1].text, "AutoCreateWebView success");

  // Page events reach the description and the log.
  Page()->Navigate("https://pay.invalid/step2");
  EXPECT_TRUE(log.Has("WebViewCanvas" + Marked("PageStarted") + ": https://pay.invalid/step2"));
  EXPECT_TRUE(log.Has("WebViewCanvas" + Marked("PageFinished") + ": https://pay.invalid/step2"));
  // The label has the text without the marks and holds the latest event only: PageFinished has
  // replaced PageStarted.
  EXPECT_EQ(canvas_->desc->text, "WebViewCanvas PageFinished: https://pay.invalid/step2");

  // The developer controls come back with SetDevp: Go loads the typed address, Back goes back.
  canvas_->SetDevp();
  EXPECT_TRUE(canvas_->inputField->gameObject()->activeSelf());
  EXPECT_TRUE(toolbar->Find("Go")->gameObject()->activeSelf());
  // Typing alone loads nothing; the click on Go does, and the address then appears as the last
  // load. Back is counted by the scripted view.
  canvas_->inputField->SetText("https://pay.invalid/typed");
  ButtonAt(canvas_, "MobilePlatform/Toolbar/Go")->onClick.Invoke();
  ButtonAt(canvas_, "MobilePlatform/Toolbar/Back")->onClick.Invoke();
  EXPECT_EQ(Page()->loads().back(), "https://pay.invalid/typed");
  EXPECT_EQ(Page()->goBackCount(), 1);
  // Opening and browsing pages must not reach the payment center; only a confirmation does.
  EXPECT_EQ(peer_.ReceivedCount(), 0u);
}

// The address watch, once a second, against the payment center: each case is a new Show in the
// same screen, so each also shows that a Show after a result starts over with a fresh web view.
TEST_F(WebViewCanvasTest, TheWatchConfirmsOnceAtTheNextTickOrTheCloseDoes) {
  // A marker is looked for as a plain, case-sensitive part of the whole address, query included,
  // and one match is enough: in the second case "/x" is absent but "result=success" is found.
  const struct {
    const char* name;
    std::vector<std::string> markers;
    std::string moveTo;  // where the page goes right after Show
    bool byWatch;        // the watch confirms with pay_status 1; otherwise only the close does
  } cases[] = {
      {"marker in the path", {"/pay/done"}, "https://pay.invalid/pay/done", true},
      {"marker in the query string",
       {"/x", "result=success"},
       "https://pay.invalid/return?id=4&result=success",
       true},
      {"markers are case-sensitive", {"/done"}, "https://pay.invalid/DONE", false},
      {"no markers", {}, "https://pay.invalid/pay/done", false},
      {"the empty marker matches every address", {""}, kCheckout, true},
      {"closed before a marker", {"/pay/done"}, "https://pay.invalid/pay/step2", false},
  };
  // One answer serves all the cases because the last one repeats. Its order number, PC-0, matches
  // none of the orders shown, so the outcome rests on the state 3 alone.
  peer_.Script(kQueryApi, {PayAnswer::Ok(QueryData("PC-0", 3))});
  // Becomes empty when the object it refers to is destroyed, which is how the loop sees that a
  // payment's web view is gone.
  engine::Ref<engine::GameObject> previous;
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string orderNo = "PC-" + std::to_string(++n);
    canvas_->Show(Pack(n, 500 * n), PaycParams(orderNo, c.markers));
    ASSERT_TRUE(canvas_->webView);
    EXPECT_EQ(canvas_->buyStatus, 0);
    EXPECT_FALSE(previous) << "the web view of the last payment is gone";
    previous = canvas_->webView->gameObject();
    Page()->Navigate(c.moveTo);

    // Nothing is sent before the tick, which comes within a second; at the tick the watch
    // confirms or does not.
    const double shownAt = engine::Time::time();
    // Runs one frame at a time and checks before each that nothing was confirmed yet. The limit of
    // 1.1 s is the one-second interval plus two frames of 0.05 s.
    for (bool ticked = false; !ticked;) {
      ASSERT_EQ(canvas_->buyStatus, 0) << "before the tick, at " << engine::Time::time();
      ASSERT_LT(engine::Time::time() - shownAt, 1.1);
      // Read before the frame and compared after it: a changed nextTime means the watch ticked
      // within that frame.
      const float next = canvas_->intervalTime->nextTime;
      scene_.Frame(0.05f);
      ticked = canvas_->intervalTime->nextTime != next;
    }
    if (c.byWatch) {
      EXPECT_EQ(canvas_->buyStatus, 1);
      EXPECT_FALSE(Shown()) << "hidden as soon as the confirmation is sent";
      EXPECT_FALSE(Page()->visible());
    } else {
      // Long enough for two more ticks, so a marker that matched late would show up here.
      RunSeconds(2.5);
      EXPECT_EQ(canvas_->buyStatus, 0);
      EXPECT_TRUE(Shown());
    }
    // The close request: the confirmation of a page without a marker, and nothing more for a
    // page already confirmed.
    Page()->RequestClose();
    // Holds for both kinds of case: the close sends the confirmation of an unmarked page and
    // leaves a confirmed one at 1.
    EXPECT_EQ(canvas_->buyStatus, 1);
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(RunUntilAnswered());
    RunSeconds(0.2);  // the web view goes at the end of the frame

    const std::vector<PayCall> queries = peer_.ReceivedOn(kQueryApi);
    // The peer keeps the calls of all the cases, so after case n there must be exactly n. A close
    // that confirmed a second time would make it one more.
    ASSERT_EQ(queries.size(), static_cast<size_t>(n)) << "one confirmation per Show";
    EXPECT_TRUE(queries.back().Ok()) << queries.back().problem;
    EXPECT_EQ(queries.back().method, "GET");
    EXPECT_EQ(queries.back().Field("order_no"), orderNo);
    // "1" says that a marker was seen, "0" that the page was closed without one. Both are paid
    // here, since the payment center's reply decides and not this field.
    EXPECT_EQ(queries.back().Field("pay_status"), c.byWatch ? "1" : "0");
    EXPECT_EQ(canvas_->buyStatus, 3);
    ASSERT_EQ(successes_.size(), static_cast<size_t>(n));
    // The pack was made with id n, so this ties the success to the payment just shown.
    EXPECT_EQ(successes_.back(), n);
    EXPECT_TRUE(failures_.empty());
    EXPECT_FALSE(canvas_->webView);
    EXPECT_FALSE(previous) << "the web view's object is destroyed";
    EXPECT_FALSE(Shown());
  }
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(closed_.size(), std::size(cases)) << "each paid PayPal order closes the deposit panel";
}

TEST_F(WebViewCanvasTest, ThePaymentCentersAnswerDecidesTheEvent) {
  const struct {
    const char* name;
    PayAnswer answer;
    const char* depositeType;
    bool paid;
    int endState;       // buyStatus once handled: 3 for a reply read, 2 for a failed one
    const char* panel;  // closed on success; "" for none
  } cases[] = {
      {"paid PayPal order", PayAnswer::Ok(QueryData("PC-7", 3)), "paypal", true, 3,
       "DepositInfoUI"},
      {"paid Cash App order", PayAnswer::Ok(QueryData("PC-7", 3)), "cash_app", true, 3,
       "DepositInfoUI"},
      {"paid card order", PayAnswer::Ok(QueryData("PC-7", 3)), "credit_card", true, 3,
       "CreditCardUI"},
      {"paid order of an unknown channel", PayAnswer::Ok(QueryData("PC-7", 3)), "other", true, 3,
       ""},
      {"order failed", PayAnswer::Ok(QueryData("PC-7", 2)), "paypal", false, 3, ""},
      {"order cancelled", PayAnswer::Ok(QueryData("PC-7", 9)), "paypal", false, 3, ""},
      {"reply without data", PayAnswer::Ok(), "paypal", false, 3, ""},
      {"refused", PayAnswer::Refused(7, "x"), "paypal", false, 2, ""},
      {"no status", PayAnswer::NoStatus(QueryData("PC-7", 3)), "paypal", false, 2, ""},
      {"HTTP 500", PayAnswer::HttpStatus(500), "paypal", false, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    successes_.clear();
    failures_.clear();
    notices_.clear();
    closed_.clear();
    peer_.Script(kQueryApi, {c.answer});
    // An order of its own each time: a second paid answer for one order would credit nothing.
    WebViewParams params = PaycParams("PC-7-" + std::string(c.name), {"/done"});
    params.deposite_type = c.depositeType;
    canvas_->Show(Pack(3, 2000), params);
    engine::ScriptedWebView* page = Page();
    ASSERT_NE(page, nullptr);
    // The toolbar's close button.
    ButtonAt(canvas_, "MobilePlatform/Toolbar/Close")->onClick.Invoke();
    EXPECT_EQ(canvas_->buyStatus, 1);
    EXPECT_TRUE(CellShown("PayC_WebViewCanvas"));
    EXPECT_EQ(page->stopCount(), 1);
    EXPECT_EQ(page->cacheCleanCount(), 1);
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_FALSE(CellShown("PayC_WebViewCanvas"));
    EXPECT_EQ(canvas_->buyStatus, c.endState);
    EXPECT_EQ(successes_, c.paid ? std::vector<int>{3} : std::vector<int>{});
    EXPECT_EQ(failures_, c.paid ? std::vector<int>{} : std::vector<int>{3});
    EXPECT_EQ(notices_, c.paid ? std::vector<std::string>{} : std::vector<std::string>{kFailed});
    EXPECT_EQ(closed_, *c.panel ? std::vector<std::string>{c.panel} : std::vector<std::string>{});
    EXPECT_FALSE(Shown());
  }
  EXPECT_EQ(peer_.ReceivedOn(kQueryApi).size(), std::size(cases));
}

TEST_F(WebViewCanvasTest, WithoutAnOrderNumberNothingIsSentAndThePaymentFails) {
  // With no order number there is nothing to ask the payment center about, so the close fails the
  // payment within the same call, before any frame runs.
  canvas_->Show(Pack(4, 5000), PaycParams("", {"/done"}));
  ASSERT_NE(Page(), nullptr);
  Page()->RequestClose();
  EXPECT_EQ(canvas_->buyStatus, 2);
  EXPECT_EQ(failures_, std::vector<int>{4});
  EXPECT_EQ(notices_, std::vector<std::string>{kFailed});
  EXPECT_FALSE(Shown());
  // Gives the watch and any late request time to act before the counts are checked.
  RunSeconds(1);
  EXPECT_EQ(peer_.ReceivedCount(), 0u);
  EXPECT_TRUE(successes_.empty());
}

TEST_F(WebViewCanvasTest, WhenThePaymentCenterGivesUpTheNextShowReusesTheHiddenWebView) {
  // Points the client at a port where connections are refused, so no attempt gets a reply of any
  // kind.
  deposit::PayCenterHttpManager::APIURL = deposit_test::PayCenterPeer::ClosedPortUrl() + "/api/v1";
  canvas_->Show(Pack(1, 500), PaycParams("PC-9", {"/done"}));
  Page()->Navigate("https://pay.invalid/done");
  // Held to show later that this same web view outlives the failed confirmation.
  engine::Ref<engine::WebView> view = canvas_->webView;
  // Five attempts, 2 s apart, that never reach the handler.
  ASSERT_TRUE(RunUntil(
      [&] {
        // Four pauses of 2 s lie between five attempts, 8 s in all, so game time past 12 leaves
        // room for the tick and the attempts themselves. The other two conditions wait until the
        // client has let the request go.
        return engine::Time::time() > 12 && deposit::PayCenterHttpManager::uniqueAPIs.empty() &&
               manager_->client()->PendingCount() == 0;
      },
      std::chrono::seconds(20)));
  // The state stays at "sent": without a reply there is neither success nor failure, and no
  // notice.
  EXPECT_EQ(canvas_->buyStatus, 1);
  EXPECT_FALSE(Shown());
  ASSERT_TRUE(view);
  EXPECT_FALSE(engine::ScriptedWebView::Of(*view)->visible());
  EXPECT_TRUE(successes_.empty());
  EXPECT_TRUE(failures_.empty());
  EXPECT_TRUE(notices_.empty());

  canvas_->Show(Pack(1, 500), PaycParams("PC-10", {"/done"}));
  EXPECT_EQ(canvas_->buyStatus, 0);
  // The same view is taken up again because only a handled answer destroys it; compare the earlier
  // cases, where each Show makes a new one.
  EXPECT_EQ(canvas_->webView, view.get());
  EXPECT_TRUE(Page()->visible());
  // One load for each Show. The move to the done page was a navigation within the page and is not
  // counted as a load.
  EXPECT_EQ(Page()->loads().size(), 2u);
}

// Two launches answered with one order number: the second page's confirmation waits while the
// first page's query of that order is on its way (nothing spent, the page stays and the watch
// tries again), the first reply credits its own pack although another page is open, and the
// second paid answer credits nothing.
TEST_F(WebViewCanvasTest, AConfirmationOfAnOrderWhoseQueryIsOnItsWayWaitsAndCreditsOnce) {
  PayAnswer held = PayAnswer::Ok(QueryData("PC-5", 3));
  held.stall = true;
  peer_.Script(kQueryApi, {held, PayAnswer::Ok(QueryData("PC-5", 3))});
  canvas_->Show(Pack(3, 2000), PaycParams("PC-5", {"/done"}));
  Page()->Navigate("https://pay.invalid/done");
  RunSeconds(1.1);
  ASSERT_EQ(canvas_->buyStatus, 1);
  ASSERT_TRUE(RunUntil([&] { return peer_.ReceivedOn(kQueryApi).size() == 1; }));

  canvas_->Show(Pack(4, 5000), PaycParams("PC-5", {"/done"}));
  Page()->Navigate("https://pay.invalid/done?again=1");
  RunSeconds(2.1);
  EXPECT_EQ(canvas_->buyStatus, 0) << "refused: nothing spent";
  EXPECT_TRUE(Shown()) << "the page stays";
  EXPECT_EQ(peer_.ReceivedOn(kQueryApi).size(), 1u);

  peer_.ReleaseStalled();
  ASSERT_TRUE(RunUntil([&] { return !successes_.empty(); }));
  EXPECT_EQ(successes_, std::vector<int>{3}) << "the first reply credits the first page's pack";
  ASSERT_TRUE(RunUntilAnswered());
  EXPECT_EQ(canvas_->buyStatus, 3);
  EXPECT_EQ(peer_.ReceivedOn(kQueryApi).size(), 2u) << "the watch asked again once it could";
  EXPECT_EQ(successes_, std::vector<int>{3}) << "paid twice, credited once";
  EXPECT_TRUE(failures_.empty());
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(closed_, std::vector<std::string>{"DepositInfoUI"}) << "a paid order closes the panel";
  EXPECT_FALSE(Shown());
}

// At a resume the pending orders are asked again, but not the one whose page is open: the page
// confirms it when it ends or closes.
TEST_F(WebViewCanvasTest, AtAResumeThePendingOrdersAreAskedButNotTheOneOfTheOpenPage) {
  peer_.Script(kQueryApi, {PayAnswer::Ok(QueryData("PC-OLD", 1))});
  deposit::PendingOrders::Enter({deposit::OrderRoute::PAY_CENTER, "PC-OLD"}, Pack(2, 1000),
                                "paypal");
  deposit::PendingOrders::Enter({deposit::OrderRoute::PAY_CENTER, "PC-OPEN"}, Pack(3, 2000),
                                "paypal");
  canvas_->Show(Pack(3, 2000), PaycParams("PC-OPEN", {"/done"}));
  RunSeconds(61);
  scene_.SetPaused(true);
  scene_.SetPaused(false);
  ASSERT_TRUE(RunUntil([&] { return peer_.ReceivedOn(kQueryApi).size() == 1; }));
  ASSERT_TRUE(RunUntilIdle());
  const PayCall asked = peer_.ReceivedOn(kQueryApi)[0];
  EXPECT_EQ(asked.Field("order_no"), "PC-OLD");
  EXPECT_FALSE(asked.Has("pay_status"));
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(notices_.empty()) << "an ask again tells the player nothing";
  EXPECT_TRUE(failures_.empty());
  ASSERT_EQ(orders_->book().pending().size(), 2u);
  EXPECT_EQ(orders_->book().pending()[0].asks, 1);
  EXPECT_EQ(orders_->book().pending()[1].asks, 0);

  canvas_->OnClose(true);
  ASSERT_TRUE(RunUntilAnswered());
  ASSERT_EQ(peer_.ReceivedOn(kQueryApi).size(), 2u);
  EXPECT_EQ(peer_.ReceivedOn(kQueryApi)[1].Field("order_no"), "PC-OPEN");
  EXPECT_EQ(peer_.ReceivedOn(kQueryApi)[1].Field("pay_status"), "0");
}

// The game-server route: a web-view commit with the params' order id, the page's address and no
// URL parameters; a paid commit closes no panel.
TEST_F(WebViewCanvasTest, TheGameServersCommitDecidesTheEvent) {
  fd_->isPayCenter = false;
  // Only an unreachable server is tried again, five times in all. A reply with an error code or
  // without a commit record is final after one attempt.
  const struct {
    const char* name;
    PeerReply reply;
    bool paid;
    size_t attempts;
  } cases[] = {
      {"paid", {200, R"({"code":0,"data":{"status":3,"order_id":"paypal_77"}})"}, true, 1},
      {"not paid", {200, R"({"code":0,"data":{"status":1,"order_id":"paypal_77"}})"}, false, 1},
      {"no commit record", {200, R"({"code":0})"}, false, 1},
      {"server code", {200, R"({"code":1102,"error":"order closed"})"}, false, 1},
      {"server unreachable", {500, "down"}, false, 5},
  };
  // The number of requests seen up to the previous case, as the game server's record is not
  // cleared between cases.
  size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    successes_.clear();
    failures_.clear();
    notices_.clear();
    gameServer_.Script(kCommitApi, {c.reply});
    // The order number is empty, which would fail at once on the payment-center route; here the
    // order id identifies the payment.
    WebViewParams params = PaycParams("", {"/done"});
    params.order_id = "paypal_77";
    canvas_->Show(Pack(5, 10000), params);
    Page()->Navigate("https://pay.invalid/done?token=abc");
    // The watch sends the commit at its next tick, so frames have to run before the waiting cell
    // can be checked.
    ASSERT_TRUE(RunUntil([&] { return canvas_->buyStatus == 1; }));
    EXPECT_TRUE(CellShown("WebViewCanvas"));
    ASSERT_TRUE(RunUntilAnswered());
    const std::vector<netkit_test::PeerRequest> got = gameServer_.Received();
    ASSERT_EQ(got.size(), sent + c.attempts);
    sent = got.size();
    // The last attempt of the case; for the unreachable server it is a retry, which explains the
    // other field order expected below.
    const netkit_test::PeerRequest& commit = got.back();
    EXPECT_EQ(commit.api, kCommitApi);
    EXPECT_TRUE(commit.signatureOk) << commit.problem;
    // No url_params; a retry sends the pairs sorted.
    EXPECT_EQ(commit.FieldNames(),
              c.attempts == 1
                  ? (std::vector<std::string>{"order_id", "end_url", "timestamp", "signature"})
                  : (std::vector<std::string>{"end_url", "order_id", "timestamp", "signature"}));
    EXPECT_EQ(commit.Field("order_id"), "paypal_77");
    // The address goes out whole, with its query string, since the page's result may be found
    // there.
    EXPECT_EQ(commit.Field("end_url"), "https://pay.invalid/done?token=abc");
    EXPECT_EQ(successes_, c.paid ? std::vector<int>{5} : std::vector<int>{});
    EXPECT_EQ(failures_, c.paid ? std::vector<int>{} : std::vector<int>{5});
    EXPECT_EQ(notices_, c.paid ? std::vector<std::string>{} : std::vector<std::string>{kFailed});
    EXPECT_FALSE(Shown());
    // Any handled outcome destroys the web view, failures included, so the next case starts with a
    // new one.
    EXPECT_FALSE(canvas_->webView);
  }
  // Not cleared in the loop, so it covers all the cases at once.
  EXPECT_TRUE(closed_.empty());
  EXPECT_EQ(peer_.ReceivedCount(), 0u);
}

TEST_F(WebViewCanvasTest, TheFirstMatchingScriptIsAddedAndItsPageFunctionCalled) {
  const std::string addedOk = "WebViewCanvas " + Marked("AddJavaScript") + " Succ: identifier=";
  const std::string addFailed = "WebViewCanvas " + Marked("AddJavaScript") + " Fail: identifier=";
  const std::string evalStart =
      "WebViewCanvas start " + Marked("EvaluateJavaScript") + ": setTimeout(all,1000);";
  const std::string evalOk = "WebViewCanvas " + Marked("EvaluateJavaScript") + " Succ: identifier=";
  const std::string evalFailed =
      "WebViewCanvas " + Marked("EvaluateJavaScript") + " Fail: identifier=";
  const std::string allOk =
      "WebViewCanvas " + Marked("EvaluateJavaScript all") + "Succ: identifier=";
  const std::string allFailed =
      "WebViewCanvas " + Marked("EvaluateJavaScript all") + " Fail: identifier=";
  const struct {
    const char* name;
    std::vector<std::string> results;  // add, delayed call, direct call
    std::vector<std::string> evaluations;
    std::vector<std::string> lines;  // in order, after the "start AddJavaScript" line
  } cases[] = {
      {"all well", {"0", "0"}, {"setTimeout(all,1000);"}, {addedOk, evalStart, evalOk}},
      {"the script does not go in", {"699"}, {}, {addFailed}},
      {"the delayed call fails, the direct call runs",
       {"0", "699", "0"},
       {"setTimeout(all,1000);", "all();"},
       {addedOk, evalStart, evalFailed, allOk}},
      {"both calls fail",
       {"0", "699", "601"},
       {"setTimeout(all,1000);", "all();"},
       {addedOk, evalStart, evalFailed, allFailed}},
  };
  const std::string secret = "window.payToken = 'secret-page-script';function all(){}";
  peer_.Script(kQueryApi, {PayAnswer::Ok(QueryData("PC-3", 3))});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WebViewParams params = PaycParams("PC-3-" + std::string(c.name), {"/done"});
    params.deposite_type = "credit_card";
    params.javascripts = {{"/checkout/card", HelperFuncs::StringToBase64String(secret)},
                          {"/checkout", HelperFuncs::StringToBase64String("second")},
                          {"/receipt", HelperFuncs::StringToBase64String("third")}};
    canvas_->Show(Pack(1, 500), params);
    for (const std::string& code : c.results) Scripted().QueueScriptResult(code, "err " + code);
    LogCapture log;
    Page()->Navigate("https://pay.invalid/checkout/card?step=1");
    ASSERT_EQ(Page()->scriptsAdded(), (std::vector<std::string>{secret}));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().text.rfind(
                  "WebViewCanvas  start " + Marked("AddJavaScript") + ": identifier=", 0),
              0u);
    EXPECT_NE(log.lines.back().text.find(" length=" + std::to_string(secret.size())),
              std::string::npos);
    const size_t before = log.lines.size();
    RunSeconds(0.3);  // the completions come a frame after each call
    EXPECT_EQ(Page()->evaluations(), c.evaluations);
    std::vector<std::string> lines;
    for (size_t i = before; i < log.lines.size(); ++i)
      if (log.lines[i].text.rfind("WebViewCanvas ", 0) == 0) lines.push_back(log.lines[i].text);
    ASSERT_EQ(lines.size(), c.lines.size()) << log.All();
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
      const bool failure = lines[i].find(" Fail: ") != std::string::npos;
      if (failure) {
        EXPECT_NE(lines[i].find(" data=err "), std::string::npos) << lines[i];
      }
    }
    EXPECT_FALSE(log.Has("secret-page-script")) << "page scripts are never logged";

    // The same page finishing again adds its script again; a page without one adds nothing.
    Page()->Navigate("https://pay.invalid/checkout/card?step=1");
    Page()->Navigate("https://pay.invalid/elsewhere");
    EXPECT_EQ(Page()->scriptsAdded(), (std::vector<std::string>{secret, secret}));
    canvas_->OnClose(true);
    ASSERT_TRUE(RunUntilAnswered());
  }
  EXPECT_EQ(successes_.size(), std::size(cases));
}

TEST_F(WebViewCanvasTest, APageThatIsNotAWebPageFailsThePaymentWithoutOpeningIt) {
  // Covers other schemes, an https address with no host, and no address at all.
  const char* addresses[] = {"javascript:all()",          "file:///etc/passwd", "bottles://pay",
                             "data:text/html,<p>pay</p>", "https://",           ""};
  int n = 0;
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    ++n;
    // The order number is valid and the empty marker matches any address, so had a page been
    // opened the watch would have confirmed it. The failure can come only from the address.
    canvas_->Show(Pack(n, 500), PaycParams("PC-1", {""}, address));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(canvas_->webView);
    // Checked without running a frame: Show itself rejects the address and reports the failure.
    EXPECT_EQ(canvas_->buyStatus, 2);
    EXPECT_EQ(failures_.size(), static_cast<size_t>(n));
    EXPECT_EQ(failures_.back(), n);
    EXPECT_EQ(notices_.size(), static_cast<size_t>(n));
    // Passes at least one tick of the watch. A second failure or a late success would break the
    // counts of the next case or the checks after the loop.
    RunSeconds(1.5);
  }
  EXPECT_TRUE(Scripted().views().empty()) << "no web view was made";
  EXPECT_TRUE(successes_.empty());
  EXPECT_EQ(peer_.ReceivedCount(), 0u);
  EXPECT_EQ(gameServer_.ReceivedCount(), 0u);
}

// The same screen as in the development editor, where the page opens through the platform's URL
// opener and a panel of input fields takes the place of the web view.
class WebViewCanvasInEditorTest : public WebViewCanvasTest {
 protected:
  void SetUp() override {
    // Set before the base set-up, because AddObjects copies the flag into the screen when it is
    // built.
    inEditor_ = true;
    engine::PlatformServices::SetOpenUrl([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    engine::PlatformServices::SetClipboard([this](const std::string& text) { clipboard_ = text; });
    WebViewCanvasTest::SetUp();
  }
  void TearDown() override {
    // The screen goes first and the handlers after it, so nothing can call a handler that has
    // already been removed.
    WebViewCanvasTest::TearDown();
    engine::PlatformServices::SetOpenUrl({});
    engine::PlatformServices::SetClipboard({});
  }
  std::vector<std::string> opened_;
  std::string clipboard_;
};

TEST_F(WebViewCanvasInEditorTest, TheDeveloperPanelStandsInForTheWebView) {
  fd_->isPayCenter = false;
  // The reply has no order id; status 3 is enough for the commit to count as paid.
  gameServer_.Script(kCommitApi, {{200, R"({"code":0,"data":{"status":3}})"}});
  WebViewParams params = PaycParams("", {""});
  params.order_id = "paypal_9";
  params.javascripts = {{"/checkout", HelperFuncs::StringToBase64String("function all(){}")}};
  canvas_->Show(Pack(6, 20000), params);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(opened_, (std::vector<std::string>{kCheckout}));
  EXPECT_TRUE(canvas_->gob_Editor->activeSelf());
  EXPECT_FALSE(canvas_->gob_MobilePlatform->activeSelf());
  EXPECT_FALSE(canvas_->webView);
  EXPECT_EQ(canvas_->if_order_id->text(), "paypal_9");
  // The field shows each script decoded under a heading with its marker, while the Copy button
  // below yields the script alone, ready to paste.
  EXPECT_EQ(canvas_->if_js->text(),
            " <size=36><color=#ff0000ff>sub_string=/checkout</color></size>\n"
            "script=function all(){}\n");
  // No web view, so even the empty marker confirms nothing.
  RunSeconds(2.5);
  EXPECT_EQ(canvas_->buyStatus, 0);

  ButtonAt(canvas_, "Editor/js/Copy")->onClick.Invoke();
  EXPECT_EQ(clipboard_, "function all(){}");
  // With no web view to read an address from, the final address and the URL parameters are typed
  // in by hand.
  canvas_->if_end_url->SetText("https://pay.invalid/done");
  canvas_->if_url_params->SetText("paid=1");
  ButtonAt(canvas_, "Editor/Commit")->onClick.Invoke();
  EXPECT_FALSE(Shown());
  ASSERT_TRUE(RunUntilAnswered());
  ASSERT_EQ(gameServer_.ReceivedCount(), 1u);
  const netkit_test::PeerRequest commit = gameServer_.Received()[0];
  EXPECT_EQ(commit.Field("order_id"), "paypal_9");
  EXPECT_EQ(commit.Field("end_url"), "https://pay.invalid/done");
  // Sent here because the panel supplies it; a commit made by the web view leaves the field out.
  EXPECT_EQ(commit.Field("url_params"), "paid=1");
  EXPECT_EQ(successes_, std::vector<int>{6});
  EXPECT_TRUE(Scripted().views().empty());
}

}  // namespace
