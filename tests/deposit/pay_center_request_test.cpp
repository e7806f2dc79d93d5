/*
 * Checks how a request collects its pairs, signs them and writes them as form fields, a query
 * string or a JSON body, with no manager and no traffic. The fixture freezes the server clock, and
 * tests that need a reproducible text also overwrite the random nonce. Expected signatures come
 * from the peer's own `Sign`, and in one test from a fixed digest. Two side effects link the
 * steps: the constructor copies the settings into the pairs, so settings must be changed before it
 * runs, and signing sorts the pairs in place, so positions in `Params` differ before and after it.
 */
#include "deposit/pay_center_request.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "netkit/kit/server_time_tool.h"
#include "netkit/util/json_helper.h"
#include "platform/net/http_request_spec.h"
#include "tests/deposit/pay_center_fixture.h"
#include "tests/netkit/log_capture.h"

using deposit::GetMerchantRequest;
using deposit::LaunchApplePayRequest;
using deposit::LaunchCashAppRequest;
using deposit::LaunchCreditCardRequest;
using deposit::LaunchPaypalRequest;
using deposit::PayCenterRequest;
using deposit::PayParamValue;
using deposit::QueryOrderRequest;
using deposit_test::NameValue;
using deposit_test::PayCenterPeer;
using netkit_test::LogCapture;

namespace {

// The fixed digest in the signature test depends on this time, as well as on the app key, the
// secret, the user id and the values in `Launch`.
constexpr std::int32_t kNow = 1700000000;

// The settings object alone (no transport): the requests read the key, secret, user id and clock.
class PayCenterRequestTest : public deposit_test::PayCenterTest {
 protected:
  // Without a manager `manager_` stays null, so `RunUntilIdle` must not be called from these
  // tests.
  PayCenterRequestTest() : PayCenterTest(false) {}
  void SetUp() override {
    PayCenterTest::SetUp();
    // Set last, once the base class has reset the kit's state and run its first frame.
    netkit::ServerTimeTool::Set(kNow);
  }

  // Gives the keys in their present order, which changes once the request has been signed.
  static std::vector<std::string> Keys(const PayCenterRequest& r) {
    std::vector<std::string> keys;
    for (const auto& p : r.Params) keys.push_back(p.key);
    return keys;
  }
  static std::vector<NameValue> Pairs(const engine::net::HttpRequestSpec& form) {
    std::vector<NameValue> pairs;
    for (const auto& f : form.form) pairs.emplace_back(f.name, f.value.value_or("<none>"));
    return pairs;
  }
  // A PayPal launch as the deposit panel fills it, with a fixed nonce.
  static std::shared_ptr<LaunchPaypalRequest> Launch() {
    auto r = std::make_shared<LaunchPaypalRequest>(PayCenterRequest::delegate_OnResult());
    // The constructor puts the nonce at index 0. This has to happen before signing, since the sort
    // moves "amount" to the front.
    r->Params[0].value = PayParamValue(std::string("abcdefghijklmnop"));
    r->AddParam("app_order_id", "2026-3-7-1772870400000-123456-12345");
    r->AddParam("amount", 5.0);
    r->AddParam("callback_url", "http://");
    r->AddParam("currency", "USD");
    return r;
  }
};

TEST_F(PayCenterRequestTest, ANewRequestCarriesNonceAppKeyAndUserId) {
  PayCenterRequest r({});
  // An assertion that stops the test, because the lines below index these three pairs and
  // dereference their values.
  ASSERT_EQ(Keys(r), (std::vector<std::string>{"nonce", "app_key", "app_user_id"}));
  const std::string nonce = PayCenterRequest::ValueText(*r.Params[0].value);
  EXPECT_EQ(nonce.size(), 16u);
  EXPECT_EQ(nonce.find_first_not_of(PayCenterRequest::nonceChars), std::string::npos) << nonce;
  EXPECT_EQ(PayCenterRequest::ValueText(*r.Params[1].value), deposit_test::kAppKey);
  // The user id is kept as an integer, not as text. `std::get` throws if another type is stored,
  // and the JSON body relies on this type.
  EXPECT_EQ(std::get<std::int32_t>(*r.Params[2].value), deposit_test::kUserId);

  // Drawn afresh for every request, from the whole alphabet.
  std::set<std::string> nonces;
  std::set<char> seen;
  // 200 nonces of 16 characters make 3200 draws from 36 symbols, so missing one by chance is
  // practically impossible and the check on `seen` is stable.
  for (int i = 0; i < 200; ++i) {
    const std::string n = PayCenterRequest::CreateNoncestr();
    nonces.insert(n);
    seen.insert(n.begin(), n.end());
  }
  EXPECT_EQ(nonces.size(), 200u);
  EXPECT_EQ(seen.size(), 36u);
}

TEST_F(PayCenterRequestTest, TheSixRequestClasses) {
  struct Case {
    std::shared_ptr<PayCenterRequest> request;
    std::string api;
    std::int32_t repeat;
    float repeatSpace;
    std::int32_t timeout;
    std::vector<std::string> keys;
  };
  const std::vector<std::string> base = {"nonce", "app_key", "app_user_id"};
  // Works on a copy, so `base` can serve all the rows.
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> keys = base;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  const Case cases[] = {
      {std::make_shared<LaunchPaypalRequest>(nullptr), "payments/paypal", 5, 1.0f, 30, base},
      {std::make_shared<LaunchCashAppRequest>(nullptr), "payments/citcon_cashapp", 5, 1.0f, 30,
       base},
      {std::make_shared<LaunchCreditCardRequest>(nullptr), "payments/credit_card", 5, 1.0f, 30,
       base},
      {std::make_shared<LaunchApplePayRequest>(nullptr), "payments/apple_pay", 5, 1.0f, 30, base},
      {std::make_shared<GetMerchantRequest>("vip", nullptr), "pay/merchant", 5, 1.0f, 30,
       with({"group", "version"})},
      {std::make_shared<QueryOrderRequest>("PC-9", nullptr), "client/orders/query", 5, 2.0f, 60,
       with({"order_no"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.api);
    EXPECT_EQ(c.request->api, c.api);
    EXPECT_EQ(c.request->repeat, c.repeat);
    EXPECT_EQ(c.request->repeatSpace, c.repeatSpace);
    EXPECT_EQ(c.request->timeout, c.timeout);
    EXPECT_EQ(c.request->delayRe, 0.0f);
    // Even the order query starts with this false: the HTTP method follows from calling `Post` or
    // `Get`, not from the class.
    EXPECT_FALSE(c.request->isGet);
    EXPECT_FALSE(c.request->useRawData);
    EXPECT_EQ(Keys(*c.request), c.keys);
  }
  // Index 3 is the first pair after the three common ones. The rows are picked by position too: 4
  // is the merchant request, 5 the order query.
  EXPECT_EQ(PayCenterRequest::ValueText(*cases[4].request->Params[3].value), "vip");
  // The "version" value is the `buildCode` that the fixture sets to "100".
  EXPECT_EQ(PayCenterRequest::ValueText(*cases[4].request->Params[4].value), "100");
  EXPECT_EQ(PayCenterRequest::ValueText(*cases[5].request->Params[3].value), "PC-9");

  // The base defaults.
  PayCenterRequest plain({});
  // A plain request has a single attempt; the six classes raise this to 5.
  EXPECT_EQ(plain.repeat, 1);
  EXPECT_EQ(plain.repeatSpace, 0.0f);
  EXPECT_EQ(plain.timeout, 30);
  EXPECT_EQ(plain.failDesc, "Fail");
  EXPECT_TRUE(plain.waitName.empty());
  plain.waitName = "DepositInfoUI";
  // The prefix is added when a name is assigned; an unset name stays empty, as checked above.
  EXPECT_EQ(plain.waitName.str(), "PayC_DepositInfoUI");
}

TEST_F(PayCenterRequestTest, TextOfValues) {
  // Whole doubles lose their decimal point. Plain notation holds down to 0.0001 and up to 15
  // digits; beyond that comes an exponent with a sign and at least two digits. Forms and queries
  // send this text and the signature covers it, so a changed format would no longer match what the
  // server computes.
  const std::pair<PayParamValue, std::string> cases[] = {
      {std::string("a&b c"), "a&b c"},
      {std::int32_t{12345}, "12345"},
      {std::int32_t{-7}, "-7"},
      {5.0, "5"},
      {4.99, "4.99"},
      {500.0, "500"},
      {100000.0, "100000"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {0.00009, "9E-05"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1.5e20, "1.5E+20"},
      {0.0, "0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(PayCenterRequest::ValueText(value), text);
}

TEST_F(PayCenterRequestTest, SignatureIsTheMd5OfBase64PairsAndTheSecretAndOnlyItIsLogged) {
  auto r = Launch();
  LogCapture log;
  engine::net::HttpRequestSpec form;
  r->SetHttpFields(form);
  // Computed independently: MD5 of "YW1vdW50NQ==&YXBwX2tleQ==…&dGltZXN0YW1wMTcwMDAwMDAwMA==&"
  // followed by the secret, for amount=5, app_key, app_order_id, app_user_id=12345,
  // callback_url, currency, nonce and timestamp=1700000000.
  EXPECT_EQ(r->signature, "5e04cc8df1990ac849fb497f2715b3b1");
  EXPECT_EQ(form.form.back().name, "signature");
  EXPECT_EQ(form.form.back().value, r->signature);
  // Signing must log exactly one line, so a second one that shows the signed text would fail here.
  ASSERT_EQ(log.lines.size(), 1u) << log.All();
  EXPECT_EQ(log.lines[0].text,
            "<color=purple>【PayCenterRequest payments/paypal】</color>signature=" + r->signature);
  EXPECT_EQ(log.All().find(deposit_test::kAppSecret), std::string::npos);
}

TEST_F(PayCenterRequestTest, FormFieldsGoOutInInsertionOrderFirstAndSortedOnceSigned) {
  auto r = Launch();
  engine::net::HttpRequestSpec first, second;
  r->SetHttpFields(first);
  // Moves the clock by 3 s so that the second signing gets a different timestamp.
  netkit::ServerTimeTool::Set(kNow + 3);
  r->SetHttpFields(second);

  const std::vector<NameValue> one = Pairs(first), two = Pairs(second);
  std::vector<std::string> names1, names2;
  for (const auto& p : one) names1.push_back(p.first);
  for (const auto& p : two) names2.push_back(p.first);
  EXPECT_EQ(names1,
            (std::vector<std::string>{"nonce", "app_key", "app_user_id", "app_order_id", "amount",
                                      "callback_url", "currency", "timestamp", "signature"}));
  EXPECT_EQ(names2, (std::vector<std::string>{"amount", "app_key", "app_order_id", "app_user_id",
                                              "callback_url", "currency", "nonce", "timestamp",
                                              "signature"}));
  // Eight pairs: three from the constructor, four added in `Launch`, and the timestamp. The
  // signature is not stored among them, so it never becomes part of the next signature.
  EXPECT_EQ(r->Params.size(), 8u) << "one timestamp, replaced in place";
  const auto field = [](const std::vector<NameValue>& pairs, const std::string& name) {
    for (const auto& p : pairs)
      if (p.first == name) return p.second;
    // A name that is absent gives an empty text, which does not equal any of the values expected
    // below.
    return std::string();
  };
  EXPECT_EQ(field(one, "timestamp"), std::to_string(kNow));
  EXPECT_EQ(field(two, "timestamp"), std::to_string(kNow + 3));
  EXPECT_EQ(field(one, "nonce"), field(two, "nonce"));
  EXPECT_EQ(field(one, "amount"), "5");
  EXPECT_NE(field(one, "signature"), field(two, "signature"));
  // Takes copies, because the signature has to be removed before the rest is signed again. The
  // first set is in insertion order and still matches: the signature does not depend on the order
  // of sending.
  for (auto pairs : {one, two}) {
    const std::string sig = pairs.back().second;
    pairs.pop_back();
    EXPECT_EQ(PayCenterPeer::Sign(pairs, deposit_test::kAppSecret), sig);
  }
}

TEST_F(PayCenterRequestTest, QueryStringListsTheSignatureThenTheSortedPairs) {
  QueryOrderRequest q("PC&7", nullptr);
  q.Params[0].value = PayParamValue(std::string("n0nce0000000000x"));
  q.AddParam("pay_status", std::int32_t{1});
  // This call signs the request, and that is what sets `q.signature` for the comparisons below.
  const std::string query = q.GenGetParams();
  EXPECT_EQ(query, "signature=" + q.signature +
                       "&app_key=peer-app-key-7&app_user_id=12345&nonce=n0nce0000000000x"
                       "&order_no=PC%267&pay_status=1&timestamp=" +
                       std::to_string(kNow));
  // The "&" is escaped on the wire only; the signature covers the value as it is.
  EXPECT_EQ(q.signature, PayCenterPeer::Sign({{"app_key", deposit_test::kAppKey},
                                              {"app_user_id", "12345"},
                                              {"nonce", "n0nce0000000000x"},
                                              {"order_no", "PC&7"},
                                              {"pay_status", "1"},
                                              {"timestamp", std::to_string(kNow)}},
                                             deposit_test::kAppSecret));
  // A form keeps the value unchanged.
  engine::net::HttpRequestSpec form;
  q.SetHttpFields(form);
  // The pairs were sorted by the earlier call: "app_key", "app_user_id", "nonce", then "order_no"
  // at index 3.
  EXPECT_EQ(Pairs(form)[3], (NameValue{"order_no", "PC&7"}));
}

TEST_F(PayCenterRequestTest, QueryValuesArePercentEncodedAndSignedAsTheServerDecodesThem) {
  // Left, the value as given; right, its form in the query. A space becomes "%20" and a plus
  // "%2B", so a decoder that reads "+" as a space cannot confuse them. Text beyond ASCII is
  // escaped byte by byte in upper-case hex.
  const struct {
    const char* value;
    const char* sent;
  } cases[] = {
      {"PC-1_a.b~c", "PC-1_a.b~c"},  // unreserved: as it is
      {"A#1", "A%231"},
      {"1+2", "1%2B2"},
      {"50%", "50%25"},
      {"a b", "a%20b"},
      {"x=y&z", "x%3Dy%26z"},
      {"\xC3\xA9/?", "%C3%A9%2F%3F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    QueryOrderRequest q(c.value, nullptr);
    q.Params[0].value = PayParamValue(std::string("n0nce0000000000x"));
    const std::string query = q.GenGetParams();
    // Searching up to "&timestamp=" pins the end of the value as well, so extra or missing
    // characters after it are caught. "timestamp" sorts directly after "order_no".
    EXPECT_NE(query.find(std::string("&order_no=") + c.sent + "&timestamp="), std::string::npos)
        << query;
    // Signed over the unescaped value: a signature over "A%231" would not match the "A#1" that the
    // server gets by decoding.
    EXPECT_EQ(q.signature, PayCenterPeer::Sign({{"app_key", deposit_test::kAppKey},
                                                {"app_user_id", "12345"},
                                                {"nonce", "n0nce0000000000x"},
                                                {"order_no", c.value},
                                                {"timestamp", std::to_string(kNow)}},
                                               deposit_test::kAppSecret))
        << "the text as the server decodes it";
  }
}

TEST_F(PayCenterRequestTest, JsonBodyKeepsTheOrderAndTypesWithTheSignatureLast) {
  auto r = Launch();
  // Adds an integer next to the double "amount", so that both number types pass through the body.
  r->AddParam("count", std::int32_t{3});
  const netkit::Json body = netkit::JsonHelper::Parse(r->GenPostByteData());
  std::vector<std::string> keys;
  // The parsed object keeps the order of the text, which is what makes this comparison of key
  // order meaningful.
  for (const auto& [k, v] : body.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"nonce", "app_key", "app_user_id", "app_order_id",
                                            "amount", "callback_url", "currency", "count",
                                            "timestamp", "signature"}));
  EXPECT_TRUE(body["app_user_id"].is_number_integer());
  EXPECT_TRUE(body["timestamp"].is_number_integer());
  // The body keeps 5.0 as a floating-point number, whereas a form carries the same amount as "5".
  EXPECT_TRUE(body["amount"].is_number_float());
  EXPECT_EQ(body["amount"].get<double>(), 5.0);
  EXPECT_TRUE(body["currency"].is_string());
  EXPECT_EQ(body["signature"], r->signature);
}

TEST_F(PayCenterRequestTest, PairsWithoutKeyOrValueAreReportedAndNeitherSentNorSigned) {
  fd_->payCenterAppKey.clear();  // a missing key becomes a pair without a value
  auto r = std::make_shared<LaunchCashAppRequest>(nullptr);
  // An empty key counts as missing, so this value has nothing to be sent under.
  r->AddParam("", "orphan");
  r->AddParam("currency", "USD");
  {
    // Each block has its own capture, so a message logged for the form cannot satisfy the checks
    // on the JSON body.
    LogCapture log;
    engine::net::HttpRequestSpec form;
    r->SetHttpFields(form);
    EXPECT_TRUE(log.Has("HttpRequest WWWForm 错误 api=payments/citcon_cashapp error:Value=null"))
        << log.All();
    EXPECT_TRUE(log.Has("HttpRequest WWWForm 错误 api=payments/citcon_cashapp error:Key=null"));
    std::vector<NameValue> sent = Pairs(form);
    std::vector<std::string> names;
    for (const auto& p : sent) names.push_back(p.first);
    EXPECT_EQ(names, (std::vector<std::string>{"nonce", "app_user_id", "currency", "timestamp",
                                               "signature"}));
    // Signs again just what was sent. If a skipped pair were still covered, the server could not
    // arrive at the same signature.
    sent.pop_back();
    EXPECT_EQ(PayCenterPeer::Sign(sent, deposit_test::kAppSecret), r->signature);
  }
  {
    LogCapture log;
    // The incomplete pairs are skipped but stay in the request, so building another body reports
    // them again.
    const std::string body = r->GenPostByteData();
    EXPECT_TRUE(
        log.Has("PayCenterRequest GenPostData 错误 api=payments/citcon_cashapp "
                "error:Value=null"));
    EXPECT_TRUE(
        log.Has("PayCenterRequest GenPostData 错误 api=payments/citcon_cashapp "
                "error:Key=null"));
    EXPECT_EQ(body.find("app_key"), std::string::npos);
    EXPECT_EQ(body.find("orphan"), std::string::npos);
    EXPECT_EQ(r->GenGetParams().find("orphan"), std::string::npos);
  }
}

TEST_F(PayCenterRequestTest, ARequestNotHeldBySharedPointerIsNotSent) {
  // An object on the stack has no shared pointer that a send could hold on to until the reply
  // arrives, so both calls turn it down.
  LaunchPaypalRequest loose(nullptr);
  LogCapture log;
  loose.Post();
  loose.Get();
  // This fixture has no manager to send with either, so the log text is what shows the reason for
  // the refusal.
  EXPECT_TRUE(log.Has("PayCenterRequest api=payments/paypal is not held by a shared pointer"));
  // `Get` refuses before it marks the request, so the flag keeps its starting value.
  EXPECT_FALSE(loose.isGet);
}

}  // namespace
