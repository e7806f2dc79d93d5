// The card form as the game builds it, against the loopback payment center: the fields typed the
// way the keyboard types, the confirm button that waits for six passing fields, the launch and
// what it carries, each step of its reply, the return from the system browser, the CVC hint's
// timings on the frame clock, and the card data that never leaves its fields but in the launch.
#include "deposit/credit_card_ui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "deposit/credit_card_scene.h"
#include "deposit/deposit_panel_scene.h"
#include "deposit/notice_input_field.h"
#include "platform/core/game_object.h"
#include "platform/core/system_info.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "tests/deposit/deposit_info_ui_fixture.h"
#include "tests/netkit/log_capture.h"

using deposit::CreditCardUI;
using deposit::NoticeInputField;
using deposit_test::CardLaunchData;
using deposit_test::kCheckout;
using deposit_test::kQueryApi;
using deposit_test::LaunchData;
using deposit_test::PayAnswer;
using deposit_test::PayCall;
using deposit_test::PeerJson;
using deposit_test::QueryData;
using netkit_test::LogCapture;

namespace {

constexpr const char* kCardApi = "payments/credit_card";
// The notice is compared as a whole string, colour tag included.
const std::string kFailed = "<color=#00FFDFFF>Failed</color>";
// A number that passes the Luhn test, and a CVC and names that appear nowhere else.
constexpr const char* kCardNumber = "4242424242424242";
constexpr const char* kCvc = "9183";

// The year by local time; tm_year counts from 1900, hence the sum.
int ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// An expiry date two years ahead as the keyboard types it (digits only: the field puts the
// slash in): month 05 and a two- or four-digit year.
std::string DateKeys(bool fourDigits) {
  // Taken from the clock so that the date never expires. If this year were 2030, the keys would be
  // "0532" or "052032"; the star in the format takes the width, which keeps a leading zero in a
  // two-digit year.
  const int year = ThisYear() + 2;
  char text[16];
  std::snprintf(text, sizeof text, "05%0*d", fourDigits ? 4 : 2, fourDigits ? year : year % 100);
  return text;
}

// Adds the card form to the deposit panel's fixture. A test opens the form through a pack's panel,
// types into its fields, steps frames so that the form checks them, and then reads the scripted
// payment peer, the recorded notices and events, and the stored coins.
class CreditCardUITest : public deposit_test::DepositInfoUITest {
 protected:
  void SetUp() override {
    // Replaces the system browser before the base fixture builds the scene: addresses are only
    // recorded, and true reports that the page was opened.
    engine::PlatformServices::SetOpenUrl([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    DepositInfoUITest::SetUp();
  }
  void TearDown() override {
    DepositInfoUITest::TearDown();
    // The opener captures this fixture, so it is removed before the fixture goes away.
    // IsBrowserMode is static and would otherwise carry over into the next test.
    engine::PlatformServices::SetOpenUrl({});
    CreditCardUI::IsBrowserMode = false;
  }
  void AddObjects() override {
    // The base objects come first, since the form is built with the panel and the canvas.
    DepositInfoUITest::AddObjects();
    form_ = deposit::BuildCreditCardUI(scene_, panel_, canvas_);
  }

  // Pack `index`'s deposit panel, then its card channel: the form shows after the next frame.
  void OpenForm(int index) {
    Buy(index);
    Tap("credit_card");
    scene_.Frame(0.05f);
  }
  bool FormShown() const { return form_->gameObject()->activeSelf(); }
  NoticeInputField& Field(std::size_t i) const { return *form_->Field(i); }
  std::string Text(std::size_t i) const { return Field(i).Value(); }
  std::string Notice(std::size_t i) const { return Field(i).NoticeSummary(); }
  // Types `keys` at the end of field `i`, a character at a time through its filter.
  void Type(std::size_t i, const std::string& keys) {
    engine::InputField* input = Field(i).inputField.get();
    input->ActivateInputField();
    input->MoveCaretToEnd();
    input->InsertText(keys);
  }
  // All six fields emptied and filled so that they pass, the date as `dateKeys`; then a frame
  // for the check.
  void FillValid(const std::string& dateKeys = DateKeys(false)) {
    // Type appends at the end of a field, so without this a second call would add to what the
    // first one left.
    for (std::size_t i = 0; i < CreditCardUI::kFieldCount; ++i) Field(i).Value("");
    Type(CreditCardUI::kNumber, kCardNumber);
    Type(CreditCardUI::kDate, dateKeys);
    Type(CreditCardUI::kCVC, kCvc);
    Type(CreditCardUI::kFirst, "Ada");
    Type(CreditCardUI::kLast, "Lovelace");
    Type(CreditCardUI::kEmail, "ada@example.com");
    scene_.Frame(0.05f);
  }
  // False as well when the button is not bound, so a missing button reads as one that cannot be
  // tapped.
  bool Confirmable() const { return form_->btn_confirm && form_->btn_confirm->interactable; }
  // The path is relative to the form. The result is null both when no object is there and when the
  // object has no Button.
  engine::Button* FormButton(const std::string& path) const {
    engine::Transform* t = form_->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  }
  engine::Transform* Hint() const { return form_->tf_floatCVC.get(); }
  bool HintShown() const { return Hint() && Hint()->gameObject()->activeSelf(); }
  bool CatcherShown() const { return form_->gob_ClickCVC && form_->gob_ClickCVC->activeSelf(); }
  // Fills the form, confirms and waits for the launch (and what follows) to end.
  void Confirm() {
    // Filled anew on each call, because confirming empties the number, date and CVC. A failed
    // ASSERT in here ends only this helper; the calling test goes on.
    FillValid();
    ASSERT_TRUE(Confirmable());
    form_->btn_confirm->onClick.Invoke();
    ASSERT_TRUE(RunUntilQuiet());
  }

  CreditCardUI* form_ = nullptr;
  // Addresses handed to the replaced browser opener, in order.
  std::vector<std::string> opened_;
};

TEST_F(CreditCardUITest, TheFormIsBoundByPathAndOpensFromTheCardChannelWithEmptyFields) {
  EXPECT_FALSE(FormShown());
  for (std::size_t i = 0; i < CreditCardUI::kFieldCount; ++i) {
    ASSERT_NE(form_->Field(i), nullptr) << i;
    EXPECT_FALSE(Field(i).InputClearNotice);
  }
  // Compares pointers: the form must have bound the very buttons found at these paths.
  EXPECT_EQ(form_->btn_confirm.get(), FormButton("No_Main/OnConfirm"));
  EXPECT_EQ(form_->closeBtn.get(), FormButton("No_Main/_OnClose_"));
  EXPECT_NE(FormButton("ClickCVC"), nullptr);
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(CatcherShown());

  OpenForm(4);
  EXPECT_TRUE(FormShown());
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(CreditCardUI::commodity.id, 4);
  // Names the screen that closing the form brings back; it is emptied when an order is paid, so
  // that the panel stays away.
  EXPECT_EQ(form_->backShowUI, "DepositInfoUI");
  for (std::size_t i = 0; i < CreditCardUI::kFieldCount; ++i) {
    EXPECT_EQ(Text(i), "") << i;
    EXPECT_EQ(Notice(i), "") << "an empty field shows no notice";
  }
  // An empty field shows no notice but does not count as passing either.
  EXPECT_FALSE(Confirmable());
}

TEST_F(CreditCardUITest, ConfirmTakesTapsOnlyWhileAllSixFieldsPass) {
  // Each field in turn left empty (no notice) or filled wrongly (its message).
  const struct {
    std::size_t field;
    const char* wrong;
    const char* message;
  } cases[] = {
      {CreditCardUI::kNumber, "4242424242424241", "Please enter the correct credit card number"},
      {CreditCardUI::kDate, "05", "Please enter the correct credit card date"},
      {CreditCardUI::kCVC, "12", "Please enter the correct credit card CVC"},
      {CreditCardUI::kFirst, "", ""},
      {CreditCardUI::kLast, "", ""},
      {CreditCardUI::kEmail, "ada@", "Email format is not correct"},
  };
  OpenForm(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Each case starts again from six passing fields, so only the field under test can hold the
    // button back.
    FillValid();
    EXPECT_TRUE(Confirmable()) << "all six pass: in the same frame";
    for (std::size_t i = 0; i < CreditCardUI::kFieldCount; ++i) EXPECT_EQ(Notice(i), "ok") << i;

    Field(c.field).Value("");
    scene_.Frame(0.05f);
    EXPECT_FALSE(Confirmable());
    EXPECT_EQ(Notice(c.field), "");
    // The number of passing fields: six less the emptied one.
    EXPECT_EQ(form_->checkCount, 5);
    // The two name cases have no wrong text to try, so they end with the empty field.
    if (*c.message) {
      Type(c.field, c.wrong);
      scene_.Frame(0.05f);
      EXPECT_FALSE(Confirmable());
      EXPECT_EQ(Notice(c.field), c.message);
    }
  }

  // A date that is not in the years the card may run.
  FillValid("05" + std::to_string(ThisYear() - 1));
  // The date is complete this time but lies in last year, so it gets the message about the year
  // and not the one about the date "05", which lacks its year.
  EXPECT_FALSE(Confirmable());
  EXPECT_EQ(Notice(CreditCardUI::kDate), "Please enter the correct year");

  // Closed with six passing fields and shown again: the fields are empty, and the button waits
  // for the first check of the empty fields.
  FillValid();
  ASSERT_TRUE(Confirmable());
  form_->closeBtn->onClick.Invoke();
  EXPECT_FALSE(FormShown());
  EXPECT_TRUE(PanelShown()) << "back to the deposit panel";
  EXPECT_EQ(panel_->commodity.id, 3) << "with the same pack";
  for (std::size_t i = 0; i < CreditCardUI::kFieldCount; ++i) {
    EXPECT_EQ(Text(i), "") << i;
    EXPECT_EQ(Notice(i), "") << i;
  }
  Tap("credit_card");
  EXPECT_TRUE(FormShown());
  EXPECT_FALSE(Confirmable());
}

// Runs the launch twice from one open form, once for each way of typing the year, and checks in
// turn the fields before and after the tap, the request the peer received, the notice and event
// that follow, and the log and state dump for card data.
TEST_F(CreditCardUITest, TheLaunchCarriesTheFormAndTheCardDataLeavesTheFieldsAtOnce) {
  const int year = ThisYear() + 2;
  const struct {
    const char* name;
    // What is typed, what the field then shows, and the year the launch must send, which has four
    // digits in both cases.
    std::string keys, shown, year;
  } cases[] = {
      {"two-digit year", DateKeys(false), "05/" + std::to_string(year % 100), std::to_string(year)},
      {"four-digit year", DateKeys(true), "05/" + std::to_string(year), std::to_string(year)},
  };
  // "wait_form": the Failed notice and the failure event, and the form stays.
  peer_.Script(kCardApi, {PayAnswer::Ok(CardLaunchData("wait_form", "PC-4", "", "", {}, {}))});
  // Opened once for both cases: the reply leaves the form up, and FillValid fills it again.
  OpenForm(3);
  std::vector<std::string> orders;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notices_.clear();
    failures_.clear();
    LogCapture log;
    FillValid(c.keys);
    // Each group of four is followed by a blank, the last one too, so 16 digits show as 20
    // characters.
    EXPECT_EQ(Text(CreditCardUI::kNumber), "4242 4242 4242 4242 ");
    EXPECT_EQ(Text(CreditCardUI::kDate), c.shown);
    // Taken while the fields still hold the card data. After the tap they are empty, and searching
    // the dump for secrets would prove nothing.
    const std::string dump = deposit::DepositState().dump();
    form_->btn_confirm->onClick.Invoke();
    // Read straight after the tap, before another frame or any reply: the fields are emptied by
    // the confirm itself and not by its outcome.
    EXPECT_EQ(Text(CreditCardUI::kNumber), "");
    EXPECT_EQ(Text(CreditCardUI::kDate), "");
    EXPECT_EQ(Text(CreditCardUI::kCVC), "");
    EXPECT_EQ(Text(CreditCardUI::kFirst), "Ada") << "only the card data goes";
    EXPECT_EQ(Text(CreditCardUI::kEmail), "ada@example.com");
    ASSERT_TRUE(RunUntilQuiet());

    const std::vector<PayCall> launches = peer_.ReceivedOn(kCardApi);
    ASSERT_FALSE(launches.empty());
    // The peer keeps the launches of both cases, so the last one belongs to this case.
    const PayCall& launch = launches.back();
    EXPECT_TRUE(launch.Ok()) << launch.problem;
    EXPECT_EQ(launch.method, "POST");
    EXPECT_EQ(launch.Field("card_number"), kCardNumber) << "without the blanks";
    EXPECT_EQ(launch.Field("month"), "05");
    EXPECT_EQ(launch.Field("year"), c.year);
    EXPECT_EQ(launch.Field("cvc"), kCvc);
    EXPECT_EQ(launch.Field("first_name"), "Ada");
    EXPECT_EQ(launch.Field("last_name"), "Lovelace");
    EXPECT_EQ(launch.Field("email"), "ada@example.com");
    EXPECT_EQ(launch.Field("amount"), "20");
    EXPECT_EQ(launch.Field("currency"), "USD");
    EXPECT_EQ(launch.Field("country"), "US");
    EXPECT_EQ(launch.Field("callback_url"), CreditCardUI::kCallbackUrl);
    // Has tells a field sent empty from one left out of the request.
    EXPECT_TRUE(launch.Has("white_list"));
    EXPECT_EQ(launch.Field("white_list"), "");
    orders.push_back(launch.Field("app_order_id"));

    EXPECT_EQ(notices_, std::vector<std::string>{kFailed});
    EXPECT_EQ(failures_, std::vector<int>{3});
    EXPECT_TRUE(FormShown());
    // This step does not ask for the order's state; it fails at once.
    EXPECT_TRUE(peer_.ReceivedOn(kQueryApi).empty());

    // The card data is in no log line and, but for the number's last four digits, not in the
    // dump.
    EXPECT_TRUE(log.Has("OnConfirm_PayC.order_no => PC-4")) << log.All();
    // The number is searched for both plain and as the field groups it. The name "card_number" is
    // in the list because finding it would mean that the request's body was logged.
    for (const std::string& secret : {std::string(kCardNumber), std::string("4242 4242 4242"),
                                      std::string(kCvc), c.shown, std::string("card_number")})
      EXPECT_FALSE(log.Has(secret)) << secret << "\n" << log.All();
    EXPECT_EQ(dump.find(kCvc), std::string::npos) << dump;
    EXPECT_EQ(dump.find(c.shown), std::string::npos) << dump;
    // The mask stars the first twelve digits and keeps the blanks and the last four.
    EXPECT_NE(dump.find(R"("InputField_Number":{"text":"**** **** **** 4242 ","notice":"ok"})"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find(R"("InputField_First":{"text":"Ada")"), std::string::npos) << dump;
  }
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_NE(orders[0], orders[1]) << "every confirm is a new order";
  EXPECT_TRUE(successes_.empty());
}

TEST_F(CreditCardUITest, EachStepOfTheLaunchReply) {
  PeerJson noMonitor = CardLaunchData("webview", "PC-6", "", kCheckout, {}, {});
  noMonitor.erase("monitor");
  const struct {
    const char* name;
    PayAnswer launch;
    bool queried, paid, notice;
    const char* line;
  } cases[] = {
      {"complete: queried at once, paid",
       PayAnswer::Ok(CardLaunchData("complete", "PC-6", "", "", {}, {})), true, true, false,
       "OnConfirm_PayC.order_no => PC-6"},
      {"a step the form does not know",
       PayAnswer::Ok(CardLaunchData("later", "PC-6", "", "", {}, {})), false, false, false,
       "OnConfirm_PayC.order_no => PC-6"},
      {"refused without an order number", PayAnswer::Refused(7, "declined"), false, false, true,
       "ConfirmCommit_PayC order_no = null"},
      {"refused with an order number: confirmed like a completed one",
       PayAnswer::Text(200, R"({"status":0,"info":"","data":{"order_no":"PC-6b"}})"), true, true,
       false, "<color=orange>OnConfirm_PayC: status=0 "},
      {"status 1 without data", PayAnswer::Ok(), false, false, true,
       "OnConfirm_PayC: status=1 without data"},
      {"a payment page without end markers", PayAnswer::Ok(noMonitor), false, false, true,
       "CreditCardUI: the payment page came without its end markers"},
  };
  peer_.Script(kQueryApi, {PayAnswer::Ok(QueryData("PC-6", 3))});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    successes_.clear();
    notices_.clear();
    const std::size_t queries = peer_.ReceivedOn(kQueryApi).size();
    const int before = StoredCoins();
    peer_.Script(kCardApi, {c.launch});
    LogCapture log;
    OpenForm(5);
    Confirm();
    EXPECT_TRUE(log.Has(c.line)) << log.All();
    EXPECT_EQ(peer_.ReceivedOn(kQueryApi).size(), queries + (c.queried ? 1 : 0));
    EXPECT_EQ(canvas_->webView.get(), nullptr) << "no payment page";
    EXPECT_EQ(notices_, c.notice ? std::vector<std::string>{kFailed} : std::vector<std::string>{});
    if (c.paid) {
      EXPECT_EQ(successes_, std::vector<int>{5});
      EXPECT_EQ(StoredCoins(), before + 10000);
      EXPECT_FALSE(FormShown());
      EXPECT_FALSE(PanelShown()) << "a paid order does not bring the panel back";
    } else {
      EXPECT_TRUE(successes_.empty());
      EXPECT_TRUE(FormShown());
      form_->closeBtn->onClick.Invoke();
      EXPECT_TRUE(PanelShown());
      panel_->ClosePanel();
    }
  }
  EXPECT_TRUE(failures_.empty()) << "a launch fires no event";
}

// The launch completes each time but the query gives one unpaid answer after another. The form is
// opened once, as each failure must leave it ready for another try.
TEST_F(CreditCardUITest, AnOrderThatIsNotPaidFailsAndTheFormStays) {
  peer_.Script(kCardApi, {PayAnswer::Ok(CardLaunchData("complete", "PC-8", "", "", {}, {}))});
  OpenForm(2);
  for (const auto& c : deposit_test::UnpaidAnswers("PC-8")) {
    SCOPED_TRACE(c.name);
    failures_.clear();
    notices_.clear();
    peer_.Script(kQueryApi, {c.answer});
    LogCapture log;
    Confirm();
    EXPECT_EQ(failures_, std::vector<int>{2});
    EXPECT_EQ(notices_, std::vector<std::string>{kFailed});
    // An answer with no expected line must leave no "ConfirmResult:" line at all.
    EXPECT_EQ(log.Has("ConfirmResult:"), !c.line.empty()) << log.All();
    if (!c.line.empty()) {
      EXPECT_TRUE(log.Has(c.line)) << log.All();
    }
    EXPECT_TRUE(FormShown());
    // Still set, so closing the form would lead back to the deposit panel.
    EXPECT_EQ(form_->backShowUI, "DepositInfoUI");
  }
  EXPECT_TRUE(successes_.empty());
}

TEST_F(CreditCardUITest, APaymentPageInTheWebViewClosesTheFormWhenItsOrderIsPaid) {
  peer_.Script(kCardApi,
               {PayAnswer::Ok(CardLaunchData("webview", "PC-12", "", kCheckout, {"/done"}, {}))});
  peer_.Script(kQueryApi, {PayAnswer::Ok(QueryData("PC-12", 3))});
  OpenForm(3);
  Confirm();
  ASSERT_NE(Page(), nullptr);
  ASSERT_TRUE(canvas_->webViewParams);
  const deposit::WebViewParams& params = *canvas_->webViewParams;
  EXPECT_EQ(params.deposite_type, "credit_card");
  EXPECT_EQ(params.order_no, "PC-12");
  // Two numbers travel with the page: order_no comes from the reply, while order_id is the one the
  // form itself sent with the launch.
  EXPECT_EQ(params.order_id, peer_.ReceivedOn(kCardApi).back().Field("app_order_id"));
  EXPECT_EQ(params.url, kCheckout);
  EXPECT_EQ(params.charge_id, 3);
  EXPECT_EQ(params.currency, "USD");
  EXPECT_EQ(params.sub_string, std::vector<std::string>{"/done"});
  EXPECT_TRUE(FormShown()) << "under the page";

  const int before = StoredCoins();
  // The address contains "/done", the page's one end marker, which starts the check of the order.
  Page()->Navigate("https://pay.invalid/done?ok=1");
  ASSERT_TRUE(RunUntil([&] { return !successes_.empty(); }));
  // Runs on after the first success, so that a second credit would show in the coins below.
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_EQ(successes_, std::vector<int>{3});
  EXPECT_EQ(StoredCoins(), before + 2000) << "credited once";
  EXPECT_FALSE(FormShown());
  // Emptied on payment, which is why hiding the form does not bring the panel back.
  EXPECT_EQ(form_->backShowUI, "");
  EXPECT_FALSE(PanelShown()) << "the deposit panel does not come back";
  EXPECT_TRUE(notices_.empty());
}

// The browser gives no reply, so coming back to the game is the signal to query the order.
// IsBrowserMode marks that a return is awaited: the launch sets it and the first resume clears it.
TEST_F(CreditCardUITest, AfterTheBrowserOnlyTheFirstResumeConfirmsTheOrder) {
  peer_.Script(kCardApi,
               {PayAnswer::Ok(CardLaunchData("browser", "PC-21", "", kCheckout, {}, {}))});
  peer_.Script(kQueryApi, {PayAnswer::Ok(QueryData("PC-21", 3))});
  OpenForm(6);
  scene_.SetPaused(false);  // a resume before the browser: nothing
  Confirm();
  EXPECT_EQ(opened_, std::vector<std::string>{kCheckout});
  EXPECT_TRUE(CreditCardUI::IsBrowserMode);
  EXPECT_EQ(canvas_->webView.get(), nullptr);

  scene_.SetPaused(true);
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_TRUE(peer_.ReceivedOn(kQueryApi).empty()) << "pausing confirms nothing";
  EXPECT_TRUE(CreditCardUI::IsBrowserMode);

  const int before = StoredCoins();
  scene_.SetPaused(false);
  // Cleared in the resume itself, before the query is answered, so another resume in the meantime
  // cannot query again.
  EXPECT_FALSE(CreditCardUI::IsBrowserMode);
  ASSERT_TRUE(RunUntil([&] { return !successes_.empty(); }));
  ASSERT_TRUE(RunUntilQuiet());
  // A second pause and resume after the payment; the count of queries below must stay at one.
  scene_.SetPaused(true);
  scene_.SetPaused(false);
  ASSERT_TRUE(RunUntilQuiet());
  const std::vector<PayCall> queries = peer_.ReceivedOn(kQueryApi);
  ASSERT_EQ(queries.size(), 1u) << "a later resume confirms nothing more";
  EXPECT_EQ(queries[0].method, "GET");
  EXPECT_EQ(queries[0].Field("order_no"), "PC-21");
  EXPECT_FALSE(queries[0].Has("pay_status"));
  EXPECT_EQ(successes_, std::vector<int>{6});
  EXPECT_EQ(StoredCoins(), before + 20000);
  EXPECT_FALSE(FormShown());
  EXPECT_FALSE(PanelShown());
}

// Two launches answered with one order number, both to the browser: the second return finds the
// first return's query of that order still on its way, so it keeps the browser mode and the next
// resume asks; the order is credited once.
TEST_F(CreditCardUITest, AReturnWhoseQueryIsRefusedLeavesTheOrderToTheNextResume) {
  peer_.Script(kCardApi,
               {PayAnswer::Ok(CardLaunchData("browser", "PC-22", "", kCheckout, {}, {}))});
  PayAnswer held = PayAnswer::Ok(QueryData("PC-22", 3));
  held.stall = true;
  peer_.Script(kQueryApi, {held, PayAnswer::Ok(QueryData("PC-22", 3))});
  OpenForm(2);
  Confirm();
  scene_.SetPaused(true);
  scene_.SetPaused(false);  // the first return: its query is held by the server
  EXPECT_FALSE(CreditCardUI::IsBrowserMode);
  ASSERT_TRUE(RunUntil([&] { return peer_.ReceivedOn(kQueryApi).size() == 1; }));

  FillValid();
  form_->btn_confirm->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return opened_.size() == 2; }));
  EXPECT_TRUE(CreditCardUI::IsBrowserMode);
  scene_.SetPaused(true);
  scene_.SetPaused(false);  // refused: the same order's query is on its way
  EXPECT_TRUE(CreditCardUI::IsBrowserMode) << "not spent";

  const int before = StoredCoins();
  peer_.ReleaseStalled();
  ASSERT_TRUE(RunUntil([&] { return !successes_.empty(); }));
  ASSERT_TRUE(RunUntilQuiet());
  scene_.SetPaused(true);
  scene_.SetPaused(false);  // the next return asks
  EXPECT_FALSE(CreditCardUI::IsBrowserMode);
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_EQ(peer_.ReceivedOn(kQueryApi).size(), 2u);
  EXPECT_EQ(successes_, std::vector<int>{2}) << "paid twice, credited once";
  EXPECT_EQ(StoredCoins(), before + 1000);
  EXPECT_TRUE(failures_.empty());
}

// Card data goes to a payment center over https, or over plain http only to this machine.
TEST(CreditCardUIAddress, CardDataGoesOverHttpsOrToThisMachineOnly) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://pay.example.com/api/v1", true},
      {"HTTPS://pay.example.com", true},
      {"http://127.0.0.1:8080/api/v1", true},
      {"http://localhost/api/v1", true},
      {"HTTP://LocalHost:9", true},
      {"http://[::1]:8080/api/v1", true},
      {"http://user@127.0.0.1:8080", true},
      {"http://pay.example.com/api/v1", false},
      {"http://192.168.1.5:8080/api/v1", false},
      {"http://127.0.0.1.example.com/api/v1", false},
      {"http://127.0.0.1@pay.example.com/", false},
      {"http://[::2]:8080", false},
      {"http://localhost.example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CreditCardUI::MayCarryCardData(c.url), c.allowed) << c.url;
}

// Each wait lands clear of a change, so that frame steps cannot tip a check. The hint opens until
// 0.3 s, stays until 2.3 s and is gone at 2.5 s.
TEST_F(CreditCardUITest, TheCvcHintOpensStaysTwoSecondsAndClosesOrClosesOnATap) {
  OpenForm(1);
  engine::Button* help =
      FormButton("No_Main/ScrollView/Viewport/Content/InputField_CVC/Title/HelpBtn");
  ASSERT_NE(help, nullptr);
  engine::Button* catcher = FormButton("ClickCVC");
  const auto scaleY = [&] { return Hint()->localScale().y; };

  // By itself: 0.3 s open, 2.0 s shown, 0.2 s closing.
  help->onClick.Invoke();
  EXPECT_TRUE(HintShown());
  EXPECT_TRUE(CatcherShown());
  // Active at once but flat: it opens by growing its height from 0 to 1.
  EXPECT_FLOAT_EQ(scaleY(), 0);
  RunSeconds(0.35);
  EXPECT_FLOAT_EQ(scaleY(), 1) << "open";
  RunSeconds(1.9);  // 2.25 s
  EXPECT_FLOAT_EQ(scaleY(), 1) << "still shown";
  EXPECT_TRUE(HintShown());
  RunSeconds(0.15);  // 2.4 s: closing
  EXPECT_NE(scaleY(), 1);
  EXPECT_TRUE(HintShown());
  RunSeconds(0.15);  // 2.55 s
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(CatcherShown());

  // A tap on the catcher while it opens: closed 0.2 s later, the timer of the first showing
  // gone with its tween.
  help->onClick.Invoke();
  RunSeconds(0.1);
  // Tapped at 0.1 s, before it is fully open, so closing should end at about 0.3 s. The checks at
  // 0.2 s and 0.35 s lie on either side.
  catcher->onClick.Invoke();
  RunSeconds(0.1);
  EXPECT_TRUE(HintShown()) << "closing";
  RunSeconds(0.15);
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(CatcherShown());

  // Shown again while it stays: the scale starts over and the stay is counted anew.
  help->onClick.Invoke();
  RunSeconds(1.5);
  help->onClick.Invoke();
  EXPECT_FLOAT_EQ(scaleY(), 0);
  // By now 3.5 s have passed since the first tap. Had its timer lived on, the hint would have gone
  // at 2.5 s, so seeing it proves that the second tap replaced the timer.
  RunSeconds(2.0);
  EXPECT_TRUE(HintShown()) << "2.0 s after the second tap";
  // 2.6 s after the second tap, past the full 2.5 s.
  RunSeconds(0.6);
  EXPECT_FALSE(HintShown());
}

}  // namespace
