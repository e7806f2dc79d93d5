#include "deposit/pay_center_response.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "tests/deposit/pay_center_fixture.h"
#include "tests/netkit/log_capture.h"
#include "tests/support/json_keys.h"

using deposit::GetMerchantResponse;
using deposit::LaunchApplePayResponse;
using deposit::LaunchCashAppResponse;
using deposit::LaunchCreditCardResponse;
using deposit::LaunchPaypalResponse;
using deposit::PayCenterResponse;
using deposit::QueryOrderResponse;
using deposit::QueryOrderState;
using deposit_test::PeerJson;
using netkit_test::LogCapture;

namespace {

TEST(PayCenterResponseTest, TheEnvelopeReadsEveryReplyShape) {
  struct Case {
    std::string name;
    std::string text;
    int status;
    bool failed;
    std::string errorString;
    std::string toUser;
  };
  const Case cases[] = {
      {"success with data", R"({"info":"ok","status":1,"data":{"step":"webview"}})", 1, false, "",
       "Charge Failed"},
      {"success without data", R"({"status":1})", 1, false, "", "Charge Failed"},
      {"refused", R"({"info":"","status":0,"error":{"error_code":7,"error_msg":"x"}})", 0, true,
       "error_code=7,error_msg=x", "x"},
      {"no status", R"({"info":"ok","data":{}})", -1, true, "", "Charge Failed"},
      {"status null", R"({"status":null})", -1, true, "", "Charge Failed"},
      {"other status", R"({"status":2,"error":{"error_code":3}})", 2, true,
       "error_code=3,error_msg=", "Charge Failed"},
      {"the transport's text for an HTTP error",
       R"({"info":"","status":0,"error":{"error_code":0,"error_msg":)"
       R"("Request Successfully, but server error. )"
       R"(Status Code: 500-Internal Server Error, Text: x"}})",
       0, true,
       "error_code=0,error_msg=Request Successfully, but server error. Status Code: 500-Internal "
       "Server Error, Text: x",
       "Charge Failed"},
      {"not JSON", "<html>busy</html>", -1, true, "", "Charge Failed"},
      {"empty text", "", -1, true, "", "Charge Failed"},
      {"not an object", "[1]", -1, true, "", "Charge Failed"},
      {"status of the wrong type", R"({"status":"1"})", -1, true, "", "Charge Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = PayCenterResponse::ToObject<PayCenterResponse>(c.text);
    EXPECT_EQ(r.Status(), c.status);
    EXPECT_EQ(r.IsFailed(), c.failed);
    EXPECT_EQ(r.ErrorString(), c.errorString);
    EXPECT_EQ(r.ErrorStringToUser(), c.toUser);
  }
  const auto r = PayCenterResponse::ToObject<PayCenterResponse>(
      R"({"info":"i","status":0,"error":{"error_code":7,"error_msg":"x"},"extra":true})");
  EXPECT_EQ(r.ToJson(), R"({"info":"i","status":0,"error":{"error_code":7,"error_msg":"x"}})");
}

TEST(PayCenterResponseTest, TheReplyRecordsReadTheirData) {
  const auto paypal = PayCenterResponse::ToObject<LaunchPaypalResponse>(
      R"({"status":1,"data":{"step":"webview","order_no":"PC-1","app_order_id":"A-1",)"
      R"("url":"https://pay.invalid/p","status":1,"monitor":{"sub_string":["done","cancel"]}}})");
  // ASSERT rather than EXPECT, because the following lines dereference data and would otherwise
  // read an empty value.
  ASSERT_TRUE(paypal.data);
  EXPECT_EQ(paypal.data->step, "webview");
  EXPECT_EQ(paypal.data->order_no, "PC-1");
  EXPECT_EQ(paypal.data->app_order_id, "A-1");
  EXPECT_EQ(paypal.data->url, "https://pay.invalid/p");
  ASSERT_TRUE(paypal.data->monitor);
  EXPECT_EQ(paypal.data->monitor->sub_string, (std::vector<std::string>{"done", "cancel"}));

  const auto cash = PayCenterResponse::ToObject<LaunchCashAppResponse>(
      R"({"status":1,"data":{"step":"complete","order_no":"PC-2"}})");
  ASSERT_TRUE(cash.data);
  EXPECT_EQ(cash.data->step, "complete");
  // Absent members read in two ways: the nested monitor stays unset and must be tested before use,
  // while a plain text member such as url becomes an empty string.
  EXPECT_FALSE(cash.data->monitor) << "a page without markers";
  EXPECT_EQ(cash.data->url, "");

  const auto apple = PayCenterResponse::ToObject<LaunchApplePayResponse>(
      R"({"status":1,"data":{"order_no":"PC-3","status":2}})");
  ASSERT_TRUE(apple.data);
  // This status belongs to the data part and is separate from the envelope's: here the envelope
  // says 1 and the data says 2.
  EXPECT_EQ(apple.data->status, 2);

  const auto query = PayCenterResponse::ToObject<QueryOrderResponse>(
      deposit_test::PayAnswer::Ok(deposit_test::QueryData("PC-4", 3)).body);
  ASSERT_TRUE(query.data);
  // The record keeps the state as a plain integer, so it needs a cast to compare with the enum; 3
  // in the reply is PaySuccess.
  EXPECT_EQ(query.data->status, static_cast<int>(QueryOrderState::PaySuccess));
  // The amount is text, so "5.00" keeps its two decimals.
  EXPECT_EQ(query.data->amount, "5.00");
  EXPECT_EQ(query.data->order_no, "PC-4");

  const auto card = PayCenterResponse::ToObject<LaunchCreditCardResponse>(
      R"({"status":1,"data":{"step":"webview","fields":[{"key":"k","type":"t","title":"T",)"
      R"("placeholder":"p"}],"request_id":"r","helpers":[{"sub_string":"s","content":"c"}]}})");
  ASSERT_TRUE(card.data);
  ASSERT_EQ(card.data->fields.size(), 1u);
  EXPECT_EQ(card.data->fields[0].placeholder, "p");
  EXPECT_EQ(card.data->request_id, "r");
  ASSERT_EQ(card.data->helpers.size(), 1u);

  // A member of the wrong type makes the whole reply unreadable: it reads as failed, not half.
  const auto wrong = PayCenterResponse::ToObject<QueryOrderResponse>(
      R"({"status":1,"data":{"order_no":"PC-5","amount":5}})");
  EXPECT_TRUE(wrong.IsFailed());
  EXPECT_FALSE(wrong.data);
}

// Every reply record writes exactly the members of its wire record, in their order: each
// sample holds every field of the record's data (one entry of each array), so a field that is
// missing, added, moved or spelt otherwise than on the wire changes what the record writes back.
TEST(PayCenterResponseTest, EveryReplyRecordWritesTheWireKeys) {
  using netkit::Json;
  const auto check = [](auto record, const Json& data) {
    using Record = decltype(record);
    SCOPED_TRACE(data.dump());
    const Record r = PayCenterResponse::ToObject<Record>(
        R"({"info":"i","status":1,"error":{"error_code":7,"error_msg":"x"},"data":)" + data.dump() +
        "}");
    ASSERT_TRUE(r.data);
    const Json written = Json::parse(netkit::JsonHelper::ToJson(r));
    EXPECT_EQ(test_support::KeyTree(written),
              "{info,status,error{error_code,error_msg},data" + test_support::KeyTree(data) + "}");
  };
  const Json monitor = {{"sub_string", {"done"}}};
  check(LaunchPaypalResponse{}, {{"step", "webview"},
                                 {"order_no", "PC-1"},
                                 {"app_order_id", "A-1"},
                                 {"url", "u"},
                                 {"status", 1},
                                 {"monitor", monitor}});
  check(LaunchCashAppResponse{}, {{"step", "webview"},
                                  {"order_no", "PC-1"},
                                  {"app_order_id", "A-1"},
                                  {"url", "u"},
                                  {"monitor", monitor}});
  check(LaunchCreditCardResponse{},
        {{"step", "webview"},
         {"order_no", "PC-1"},
         {"app_order_id", "A-1"},
         {"url", "u"},
         {"status", 1},
         {"monitor", monitor},
         {"fields",
          Json::array({{{"key", "k"}, {"type", "t"}, {"title", "T"}, {"placeholder", "p"}}})},
         {"request_id", "r"},
         {"helpers", Json::array({{{"sub_string", "s"}, {"content", "c"}}})}});
  check(LaunchApplePayResponse{},
        {{"step", "complete"}, {"order_no", "PC-1"}, {"app_order_id", "A-1"}, {"status", 1}});
  check(GetMerchantResponse{}, {{"id", 1}, {"merchant_id", "m"}, {"gateway", "g"}, {"group", "p"}});
  check(QueryOrderResponse{}, {{"request_id", "r"},
                               {"order_no", "PC-1"},
                               {"app_order_id", "A-1"},
                               {"currency", "USD"},
                               {"amount", "5.00"},
                               {"fee", "0.30"},
                               {"net_amount", "4.70"},
                               {"status", 3},
                               {"created_at", "2024-01-01 00:00:00"},
                               {"pay_at", "2024-01-01 00:01:00"}});
}

// The card reply's page scripts, against a secret set in the settings object.
class HelperToJavaScriptTest : public deposit_test::PayCenterTest {
 protected:
  HelperToJavaScriptTest() : PayCenterTest(false) {}
  // Builds an entry's content as the reply carries it: the IV, a "#", then the Base64 of the AES
  // ciphertext. The plain text is encrypted as given, so a caller who wants a Base64 script must
  // encode it first. If encryption yields no result, value() throws and the test fails.
  static std::string Content(const std::string& iv, const std::string& plain,
                             const std::string& key = deposit_test::kAppSecret) {
    return iv + "#" +
           engine::crypto::Base64Encode(engine::crypto::AesEncrypt(key, iv, plain).value());
  }
};

TEST_F(HelperToJavaScriptTest, DecryptsEachUsableEntryInOrderAndSkipsTheRest) {
  // 16 characters, the size of one AES block, as the IV requires.
  const std::string iv = "fedcba9876543210";
  const std::string first = "function all(){document.forms[0].submit();}";
  const std::string second = "function all(){window.location='done';}";
  LaunchCreditCardResponse::Data data;
  // Only the first and last of these nine entries are usable, which shows that a bad one does not
  // end the loop. Keep the order, because the log checks name entries 5, 6 and 7 by position.
  // Cutting 8 characters from the front leaves an IV of 8 before the "#". The last script is
  // encoded here by hand, while Helper is given the first one as plain text.
  data.helpers = {
      {"checkout", deposit_test::Helper("checkout", deposit_test::kAppSecret, iv, first)["content"]
                       .get<std::string>()},
      {"no-hash", "abcdefabcdefabcd"},
      {"two-hashes", iv + "#" + iv + "#AAAA"},
      {"", Content(iv, "x")},
      {"empty-content", ""},
      {"not-base64", iv + "#***"},
      {"short-iv", Content(iv, "x").substr(8)},
      {"other-key", Content(iv, "secret page script", "ffffffffffffffff")},
      {"confirm", Content(iv, engine::crypto::Base64Encode(second))},
  };
  LogCapture log;
  const auto scripts = data.HelperToJavaScript();
  ASSERT_TRUE(scripts);
  // Stops before the indexed reads below if the count is wrong.
  ASSERT_EQ(scripts->size(), 2u);
  EXPECT_EQ((*scripts)[0].sub_string, "checkout");
  EXPECT_EQ((*scripts)[0].script, engine::crypto::Base64Encode(first)) << "still Base64";
  EXPECT_EQ((*scripts)[1].sub_string, "confirm");
  EXPECT_EQ((*scripts)[1].script, engine::crypto::Base64Encode(second));

  // Entries that fail to decrypt are named by place and marker, never by their text.
  EXPECT_TRUE(log.Has("helpers[5] (sub_string=not-base64) could not be decrypted")) << log.All();
  EXPECT_TRUE(log.Has("helpers[6] (sub_string=short-iv)")) << log.All();
  EXPECT_TRUE(log.Has("helpers[7] (sub_string=other-key)")) << log.All();
  // Goes through all captured lines, not just the three failures, so a message about an entry that
  // did decrypt may not reveal its script either.
  for (const auto& l : log.lines) {
    EXPECT_EQ(l.text.find("secret page script"), std::string::npos) << l.text;
    EXPECT_EQ(l.text.find(deposit_test::kAppSecret), std::string::npos) << l.text;
    EXPECT_EQ(l.text.find(engine::crypto::Base64Encode(first)), std::string::npos) << l.text;
  }
}

// The two empty outcomes differ: with no helpers the result itself is unset, while helpers that
// are all unusable give a list that is present but empty. Callers must test the result before
// reading the list.
TEST_F(HelperToJavaScriptTest, NothingWithoutHelpers) {
  LaunchCreditCardResponse::Data data;
  EXPECT_FALSE(data.HelperToJavaScript());
  data.helpers = {{"a", "no-hash"}};
  const auto none = data.HelperToJavaScript();
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

}  // namespace
