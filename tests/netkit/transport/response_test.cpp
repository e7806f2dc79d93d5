/*
 * Checks how reply text is mapped onto Response and records derived from it, and how records are
 * written back as JSON. Mapping is all or nothing: text that is not JSON, or a member of the wrong
 * type, gives a record with code SerializeFail (100000), a reason in error and the other members
 * at their defaults. Members that are absent are no failure and simply keep their defaults. The
 * last tests cover the activity-end codes and the Commodity getters that read from extra_items.
 */
#include "netkit/transport/response.h"

#include <gtest/gtest.h>

#include "netkit/api/charge.h"
#include "tests/netkit/log_capture.h"

using netkit::HttpRespCode;
using netkit::Response;

namespace {

// A reply record of the kind the API records add: the envelope plus `data`.
struct SampleData {
  std::string order_id;
  // Optional, so a reply without this member can be told apart from one that sends 0.
  std::optional<std::int32_t> risk_charge_end_time;
};
NETKIT_JSON_RECORD(SampleData, order_id, risk_charge_end_time)
struct SampleResponse : Response {
  std::optional<SampleData> data;
};
// Response is named as the base so that code, message and the other envelope members are filled
// together with data.
NETKIT_JSON_DERIVED_RECORD(SampleResponse, Response, data)

TEST(Response, DefaultsOfAnEmptyObject) {
  const Response r = Response::ToObject<Response>("{}");
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.time.has_value());
  // TimeSpan turns a missing time into 0. Only the time member itself shows whether the reply had
  // one.
  EXPECT_EQ(r.TimeSpan(), 0);
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(r.Error(), "");
  EXPECT_TRUE(r.errors.empty());
  EXPECT_TRUE(r.tag.empty());
  EXPECT_FALSE(r.HasPopupNotice());
  EXPECT_TRUE(r.notification.empty());
}

TEST(Response, EnvelopeProperties) {
  struct Case {
    const char* json;
    std::int32_t timeSpan;
    const char* error;
    bool popup;
  };
  const Case cases[] = {
      {R"({"code":0})", 0, "", false},
      {R"({"code":0,"time":5})", 5, "", false},
      {R"({"code":0,"time":null})", 0, "", false},
      {R"({"code":1000,"error":""})", 0, "", false},
      {R"({"code":1000,"error":"server busy"})", 0, "server busy", false},
      {R"({"code":0,"popup_notice":{"id":3,"title":"Hi"}})", 0, "", true},
      {R"({"code":0,"popup_notice":null})", 0, "", false},
  };
  for (const auto& c : cases) {
    const Response r = Response::ToObject<Response>(c.json);
    // Checked first because a reply that failed to map would also give a time span of 0 and no
    // popup, and so could pass for a good one in several cases.
    EXPECT_NE(r.code, HttpRespCode::SerializeFail) << c.json << r.error;
    EXPECT_EQ(r.TimeSpan(), c.timeSpan) << c.json;
    EXPECT_EQ(r.Error(), c.error) << c.json;
    EXPECT_EQ(r.HasPopupNotice(), c.popup) << c.json;
  }
}

TEST(Response, MapsEveryMember) {
  // The "unknown" member matches no field and is skipped without failing the reply, so a server
  // may add members.
  const Response r = Response::ToObject<Response>(R"({
    "code": 1102, "time": 1700000000, "message": "m", "error": "e", "errors": ["a", "b"],
    "tag": {"z": 1, "a": [true, null]},
    "popup_notice": {"id": 1, "type": 2, "start_time": 3, "end_time": 4, "title": "t",
                     "describe": "d"},
    "notification": [{"name": "n1"}, {"name": "n2"}],
    "unknown": {"ignored": true}
  })");
  EXPECT_EQ(r.code, HttpRespCode::BonusNotEnough);
  EXPECT_EQ(r.TimeSpan(), 1700000000);
  EXPECT_EQ(r.message, "m");
  EXPECT_EQ(r.errors, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(r.tag.size(), 2u);
  // "z" was sent before "a"; a container sorted by key would put "a" first.
  EXPECT_EQ(r.tag.begin()->first, "z");  // the reply's order is kept
  ASSERT_TRUE(r.popup_notice);
  EXPECT_EQ(r.popup_notice->end_time, 4);
  EXPECT_EQ(r.popup_notice->describe, "d");
  ASSERT_EQ(r.notification.size(), 2u);
  EXPECT_EQ(r.notification[1].name, "n2");
}

TEST(Response, TextThatDoesNotFitGivesSerializeFail) {
  // Three kinds of bad text: malformed JSON, valid JSON that is not an object, and objects with a
  // member of the wrong type or range. 4294967296 is 2^32 and -2147483649 is one below the
  // smallest 32-bit integer, so both must be refused and not wrapped around.
  const char* cases[] = {
      "",
      "not json",
      "<html>502 Bad Gateway</html>",
      "{\"code\":0",
      "{\"code\":0} trailing",
      "[]",
      "5",
      "null",
      "\"text\"",
      R"({"code":"0"})",
      R"({"code":1.5})",
      R"({"code":true})",
      R"({"code":4294967296})",
      R"({"time":-2147483649})",
      R"({"errors":"one"})",
      R"({"errors":[1]})",
      R"({"tag":[]})",
      R"({"popup_notice":[]})",
      R"({"notification":[{"name":5}]})",
  };
  for (const char* text : cases) {
    netkit_test::LogCapture log;
    const Response r = Response::ToObject<Response>(text);
    EXPECT_EQ(r.code, HttpRespCode::SerializeFail) << text;
    EXPECT_FALSE(r.error.empty()) << text;
    EXPECT_FALSE(r.time.has_value()) << text;
    EXPECT_TRUE(r.message.empty()) << text;
    EXPECT_TRUE(log.Has("JsonHelper.ToObject fail")) << text;
  }
}

TEST(Response, ToObjectOfADerivedRecordThatIsNotJsonHasNoData) {
  const SampleResponse bad = Response::ToObject<SampleResponse>("definitely { not json");
  EXPECT_EQ(bad.code, 100000);
  EXPECT_FALSE(bad.data.has_value());
  // A mismatch deep inside keeps nothing of what was read before it.
  const SampleResponse half =
      Response::ToObject<SampleResponse>(R"({"code":0,"message":"kept?","data":{"order_id":7}})");
  EXPECT_EQ(half.code, 100000);
  // code and message were valid and came before the bad order_id, yet neither is kept, so a caller
  // never sees a half-filled record.
  EXPECT_EQ(half.message, "");
  EXPECT_FALSE(half.data.has_value());
  // The reason names the path from the outer member to the inner one, which locates the mismatch
  // in a nested reply.
  EXPECT_NE(half.error.find("data: order_id: expected a string"), std::string::npos) << half.error;
  const SampleResponse good = Response::ToObject<SampleResponse>(
      R"({"code":0,"data":{"order_id":"paypal_123","risk_charge_end_time":5}})");
  EXPECT_EQ(good.code, 0);
  ASSERT_TRUE(good.data);
  EXPECT_EQ(good.data->order_id, "paypal_123");
  EXPECT_EQ(good.data->risk_charge_end_time.value_or(0), 5);
}

// A number written with a fraction part fits if it is whole: 1000.0 becomes 1000, while 1.5 is
// refused in the test above. 1e400 is beyond the range of a double and ends in SerializeFail.
TEST(Response, NumbersThatAreWholeFitIntegerFields) {
  EXPECT_EQ(Response::ToObject<Response>(R"({"code":1000.0})").code, 1000);
  EXPECT_EQ(Response::ToObject<Response>(R"({"code":-7})").code, -7);
  EXPECT_EQ(Response::ToObject<Response>(R"({"code":2147483647})").code, 2147483647);
  EXPECT_EQ(Response::ToObject<Response>(R"({"code":1e400})").code, 100000);
}

TEST(Response, DeepNestingIsRefused) {
  std::string deep = "{\"tag\":{\"x\":";
  // 100000 open brackets could exhaust the stack of a parser that recurses without a limit, so the
  // text must be refused by its depth.
  for (int i = 0; i < 100000; ++i) deep += '[';
  for (int i = 0; i < 100000; ++i) deep += ']';
  deep += "}}";
  const Response r = Response::ToObject<Response>(deep);
  EXPECT_EQ(r.code, 100000);
  // Brackets inside strings do not count.
  const Response s =
      Response::ToObject<Response>("{\"message\":\"" + std::string(1000, '[') + "\"}");
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.message.size(), 1000u);
}

TEST(Response, ToJsonWritesFieldsInDeclarationOrder) {
  Response r;
  r.code = HttpRespCode::UnZipFail;
  r.error = "empty reply";
  // Members without a value are written as null, and empty lists as [], so the set of names in the
  // output is always the same.
  EXPECT_EQ(r.ToJson(),
            R"({"code":100001,"time":null,"message":"","error":"empty reply","errors":[],"tag":{},)"
            R"("popup_notice":null,"notification":[]})");
  // What ToJson writes reads back the same.
  const Response back = Response::ToObject<Response>(r.ToJson());
  EXPECT_EQ(back.code, r.code);
  EXPECT_EQ(back.error, r.error);
}

TEST(Response, ToJsonNeverFailsOnBadUtf8) {
  Response r;
  // The byte 0xFF cannot occur in UTF-8. It is written as U+FFFD, the bytes EF BF BD, and the text
  // around it survives. The space after \xff also ends the hex escape, which would otherwise
  // swallow the "b" of "byte".
  r.message = "bad \xff byte";
  EXPECT_NE(r.ToJson().find("bad \xef\xbf\xbd byte"), std::string::npos);
}

TEST(HttpRespCode, ActivityEndCodes) {
  // 1141 lies between 1140 and 1145 but is not an end code, so the check cannot be replaced by a
  // range test.
  EXPECT_FALSE(HttpRespCode::IsActivityEndCode(1141));
  EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1145));
  EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1140));
  EXPECT_FALSE(HttpRespCode::IsActivityEndCode(0));
  // The two negative families overlap in value.
  EXPECT_EQ(HttpRespCode::InProgress, HttpRespCode::Queued);
  // A comparison with one of these names also matches the other, so the number alone does not tell
  // which was meant.
  EXPECT_EQ(HttpRespCode::ProtocolError, HttpRespCode::Initial);
  EXPECT_EQ(HttpRespCode::SerializeFailEx, 100003);
}

TEST(Commodity, GettersAndWireNames) {
  netkit::Commodity c;
  c.id = 3;
  c.amount = 9.99;
  // extra_items maps string keys to floating-point numbers, which is why 1500 is written as 1500.0
  // below. RewardDiamond reads key "2"; a getter whose key is absent gives 0.
  c.extra_items["2"] = 1500;
  c.extra_items["pack_id"] = 7.9;
  // This spelling is also the member name in the JSON, so renaming the field would change the wire
  // format.
  c.posision = 1500;
  c.productId = "coins_1500";
  EXPECT_EQ(c.RewardCash(), 0);  // only "2" is there
  EXPECT_EQ(c.RewardDiamond(), 1500);
  // The fraction is cut off, not rounded: 7.9 gives 7. The stored value stays 7.9, as the JSON
  // text shows.
  EXPECT_EQ(c.PackId(), 7);
  EXPECT_EQ(c.CardNum(), 0);
  EXPECT_FALSE(c.IsFirstBuy());
  c.first_buy = 1;
  EXPECT_TRUE(c.IsFirstBuy());
  EXPECT_EQ(c.UseChannelRecommend(), 0);
  const std::string text = netkit::JsonHelper::ToJson(c);
  EXPECT_EQ(
      text,
      R"({"id":3,"type":"","amount":9.99,"extra_items":{"2":1500.0,"pack_id":7.9},"posision":1500,)"
      R"("first_buy":1,"productId":"coins_1500","productType":"","extra_recommend":0})");
  const auto back = netkit::JsonHelper::ToObject<netkit::Commodity>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->posision, 1500);
  EXPECT_EQ(back->PackId(), 7);
}

}  // namespace
