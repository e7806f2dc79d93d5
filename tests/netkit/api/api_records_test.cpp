#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "netkit/api/charge.h"
#include "netkit/api/kyc.h"
#include "netkit/api/payment.h"
#include "netkit/kit/server_time_tool.h"
#include "netkit/transport/http_resp_code.h"
#include "netkit/transport/response_parser.h"
#include "platform/core/time.h"
#include "tests/support/json_keys.h"

using namespace netkit;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs ParamsOf(const HttpRequest& r) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& p : r.Params) out.emplace_back(p.key, HttpRequest::ValueText(*p.value));
  return out;
}

TEST(ApiRecordsTest, RequestClassesSetPathParametersAndSettings) {
  ChargeCreateRequest create("", "paypal", 1, {});
  EXPECT_EQ(create.api, "charge/create/");
  ASSERT_EQ(create.Params.size(), 2u);
  EXPECT_EQ(create.Params[0].key, "name");
  EXPECT_EQ(std::get<std::string>(*create.Params[0].value), "paypal");
  EXPECT_EQ(create.Params[1].key, "charge_id");
  EXPECT_EQ(std::get<std::int32_t>(*create.Params[1].value), 1);  // an integer, not text
  EXPECT_EQ(create.repeat, 1);
  EXPECT_EQ(create.timeout, 15);
  EXPECT_FALSE(create.CallOnceWhenError);

  ChargeWebviewCommitRequest bare("o-1", "", "", {});
  EXPECT_EQ(ParamsOf(bare), (Pairs{{"order_id", "o-1"}}));
  EXPECT_EQ(bare.repeat, 5);
  EXPECT_EQ(bare.repeatSpace, 0);
  EXPECT_EQ(bare.timeout, 150);
  EXPECT_TRUE(bare.CallOnceWhenError);
  ChargeWebviewCommitRequest full("o-1", "e", "u", {});
  EXPECT_EQ(ParamsOf(full), (Pairs{{"order_id", "o-1"}, {"end_url", "e"}, {"url_params", "u"}}));

  CraeteOrderPayCRequest order("paypal", 3, 1, {});
  ASSERT_EQ(order.Params.size(), 4u);
  EXPECT_EQ(order.Params[3].key, "session_id");
  const std::string sid = std::get<std::string>(*order.Params[3].value);
  EXPECT_EQ(sid.size(), 32u);
  EXPECT_EQ(sid.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);

  QueryOrderPayCRequest query("a-1", {});
  EXPECT_EQ(query.repeat, 3);
  EXPECT_EQ(query.timeout, 60);
}

TEST(ApiRecordsTest, IsInRiskEndsAtTheEndSecond) {
  engine::Time::Reset();
  ServerTimeTool::Reset();
  ServerTimeTool::Set(1700000000);
  const std::int32_t now = ServerTimeTool::ServerTimeSpanSecondsInt32();
  struct Case {
    std::string step;
    std::optional<std::int32_t> end;
    bool inRisk;
  };
  const Case cases[] = {
      {"risk_control", now + 1, true},  {"risk_control", now, false},
      {"risk_control", now - 1, false}, {"risk_control", std::nullopt, false},
      {"pay", now + 100, false},        {"", now + 100, false},
  };
  for (const Case& c : cases) {
    ChargeCreateResponse::Data d;
    d.step = c.step;
    d.risk_charge_end_time = c.end;
    EXPECT_EQ(d.IsInRisk(), c.inRisk) << c.step << " " << c.end.value_or(-1) - now;

    CraeteOrderPayCResponse::Data o;
    o.step = c.step;
    o.risk_charge_end_time = c.end;
    EXPECT_EQ(o.IsInRisk(), c.inRisk);
    o.except_risk_control = true;
    EXPECT_FALSE(o.IsInRisk());
  }
  ServerTimeTool::Reset();
}

TEST(ApiRecordsTest, GetExtraParamJsonOnlyOnce) {
  CraeteOrderPayCResponse::Data d;
  const std::string first = d.GetExtraParamJson();
  const Json j = Json::parse(first);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"user_agent", "platform", "app_vesion", "device_model",
                                            "mobile_uid", "language", "client_ips"}));
  EXPECT_EQ(j["platform"], "Android");
  EXPECT_EQ(j["mobile_uid"], 0);
  EXPECT_EQ(d.GetExtraParamJson(), "");

  // A key the server sent first makes it fail too; the server's own entries come first.
  auto reply =
      Response::ToObject<CraeteOrderPayCResponse>(R"({"code":0,"data":{"extra_params":{"k":1}}})");
  ASSERT_TRUE(reply.data);
  EXPECT_EQ(reply.data->GetExtraParamJson().rfind(R"({"k":1,"user_agent":)", 0), 0u);
  auto clash = Response::ToObject<CraeteOrderPayCResponse>(
      R"({"code":0,"data":{"extra_params":{"language":"xx"}}})");
  ASSERT_TRUE(clash.data);
  EXPECT_EQ(clash.data->GetExtraParamJson(), "");
}

TEST(ApiRecordsTest, CreditReplyGetters) {
  struct Case {
    std::string orderId, channel, expected;
  };
  const Case cases[] = {
      {"paypal_123", "", "paypal"}, {"a_b_c", "", "a_b"}, {"_123", "", ""},
      {"nounderscore", "", ""},     {"", "", ""},         {"x_1", "stored", "stored"},
  };
  for (const Case& c : cases) {
    ChargeCreateCreditResponse::Data d;
    d.order_id = c.orderId;
    d._channel = c.channel;
    EXPECT_EQ(d.ChannelName(), c.expected) << c.orderId;
  }
  ChargeCreateCreditResponse::Data split;
  split.order_id = "paypal_1";
  EXPECT_EQ(split.ChannelName(), "paypal");
  split.order_id = "other_2";
  EXPECT_EQ(split.ChannelName(), "paypal") << "kept from the first split";

  ChargeCreateCreditResponse::Data e;
  EXPECT_FALSE(e.Failed());
  EXPECT_EQ(e.ErrorEx(), "");
  e.error = "declined";
  e.error_code = 400;
  EXPECT_TRUE(e.Failed());
  EXPECT_EQ(e.ErrorEx(), "Fail");
  e.error_code = 401;
  EXPECT_EQ(e.ErrorEx(), "declined");
  EXPECT_EQ(e.ErrorCode(), 401);

  EXPECT_FALSE(e.WaitForm());
  e.step = "wait_form";
  EXPECT_FALSE(e.WaitForm()) << "no fields";
  e.fields.push_back({"card", "text", "Card", ""});
  EXPECT_TRUE(e.WaitForm());

  // The form commit answers in the same shape.
  auto form = Response::ToObject<ChargeFormCommitResponse>(
      R"({"code":0,"data":{"step":"wait_form","fields":[{"key":"k"}],"error_code":400}})");
  ASSERT_TRUE(form.data);
  EXPECT_TRUE(form.data->WaitForm());
  EXPECT_EQ(form.data->ErrorEx(), "Fail");
}

TEST(ApiRecordsTest, ChannelListInReplyOrderAndNoneWithoutData) {
  auto reply = Response::ToObject<ChargeChannelPayCResponse>(
      R"({"code":0,"data":{"channel_list":{"paypal":["a"],"cash_app":[],"card":["x","y"]}}})");
  std::vector<std::string> names;
  for (const auto& c : reply.ToChargeChannels()) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"paypal", "cash_app", "card"}));
  EXPECT_TRUE(Response::ToObject<ChargeChannelPayCResponse>(R"({"code":0,"data":{}})")
                  .ToChargeChannels()
                  .empty());
  EXPECT_TRUE(
      Response::ToObject<ChargeChannelPayCResponse>(R"({"code":0})").ToChargeChannels().empty());
}

TEST(ApiRecordsTest, QueryReplyMessages) {
  QueryOrderPayCResponse::Data d;
  EXPECT_EQ(d.TipsMsg(), "");
  d.error_msg = "err";
  EXPECT_EQ(d.TipsMsg(), "err");
  d.tips_msg = "tip";
  EXPECT_EQ(d.TipsMsg(), "tip");
}

// What the transport hands a request's callback for a reply text: the parse of its path.
template <class Request>
void Deliver(Request& request, const std::string& text) {
  request.OnResult(ResponseParser::ToObjectEx(request.api, text));
}

TEST(ApiRecordsTest, RegisteredParsersMapTheirRecords) {
  std::shared_ptr<ChargeWebviewCommitResponse> commit;
  ChargeWebviewCommitRequest commitRequest(
      "o-1", "", "", [&](const std::shared_ptr<ChargeWebviewCommitResponse>& r) { commit = r; });
  Deliver(commitRequest,
          R"({"code":0,"data":{"status":3,"user_id":12345678901,"balance":{"money":1.5,"chips":7,)"
          R"("bonus":0.25},"net_amount":"4.50","adjust":{"amount":2,"is_push":1}}})");
  ASSERT_TRUE(commit && commit->data);
  EXPECT_EQ(commit->data->status, 3);
  EXPECT_EQ(commit->data->user_id, 12345678901);
  EXPECT_DOUBLE_EQ(commit->data->balance.Cash(), 1.75);
  EXPECT_EQ(commit->data->balance.Diamond(), 7);
  EXPECT_EQ(commit->data->net_amount, "4.50");
  EXPECT_EQ(commit->data->adjust.is_push, 1);

  // A reply that does not fit its record: code 100000 with the mapper's message, no data.
  std::shared_ptr<ChargeCreateResponse> bad;
  ChargeCreateRequest create("", "paypal", 1,
                             [&](const std::shared_ptr<ChargeCreateResponse>& r) { bad = r; });
  Deliver(create, R"({"code":0,"data":{"charge_id":"one"}})");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->code, HttpRespCode::SerializeFail);
  EXPECT_NE(bad->error.find("charge_id"), std::string::npos) << bad->error;
  EXPECT_FALSE(bad->data);
}

// Every outcome reaches a request class's callback as the reply record of its API: the parsed
// record itself, and the transport's own outcomes (a failed attempt, a path without a parser)
// with their code and error and no data.
TEST(ApiRecordsTest, EveryOutcomeReachesTheCallerAsTheRecordOfItsPath) {
  std::vector<std::shared_ptr<ChargeCreateResponse>> creates;
  ChargeCreateRequest create("", "paypal", 1, [&](const std::shared_ptr<ChargeCreateResponse>& r) {
    creates.push_back(r);
  });
  const std::shared_ptr<Response> parsed = ResponseParser::ToObjectEx(
      "charge/create/", R"({"code":0,"message":"m","data":{"order_id":"paypal_5"}})");
  create.OnResult(parsed);
  auto failed = std::make_shared<Response>();
  failed->code = HttpRespCode::TimedOut;
  failed->error = "result=TimedOut, error=No Exception";
  create.OnResult(failed);
  ASSERT_EQ(creates.size(), 2u);
  EXPECT_EQ(creates[0], parsed) << "the parsed record itself";
  ASSERT_TRUE(creates[0]->data);
  EXPECT_EQ(creates[0]->data->order_id, "paypal_5");
  EXPECT_EQ(creates[1]->code, HttpRespCode::TimedOut);
  EXPECT_EQ(creates[1]->error, failed->error);
  EXPECT_FALSE(creates[1]->data);

  // A path without a parser: the record of the request class, code 100000, no data.
  std::shared_ptr<ChargeMallResponse> mall;
  ChargeMallRequest mallRequest([&](const std::shared_ptr<ChargeMallResponse>& r) { mall = r; });
  Deliver(mallRequest, R"({"code":0,"data":{"list":[]}})");
  ASSERT_TRUE(mall);
  EXPECT_EQ(mall->code, HttpRespCode::SerializeFail);
  EXPECT_EQ(mall->error, "[charge/mall]: error=未注册解析器");
  EXPECT_FALSE(mall->data);

  // No callback given: none is set, so the transport runs none.
  EXPECT_FALSE(ChargeMallRequest({}).OnResult);
}

// Every reply record maps its envelope and its data by the wire names, and writes exactly the
// members of its wire record, in their order: each sample below holds every field of the
// record's data (nested records, one entry of each array), so a field that is missing, added,
// moved or spelt otherwise than on the wire changes what the record writes back.
TEST(ApiRecordsTest, EveryReplyRecordMaps) {
  const auto check = [](auto record, const Json& data) {
    using Record = decltype(record);
    SCOPED_TRACE(data.dump());
    const std::string text = R"({"code":7,"message":"m","data":)" + data.dump() + "}";
    const Record r = Response::ToObject<Record>(text);
    EXPECT_EQ(r.code, 7) << r.error;
    EXPECT_EQ(r.message, "m");
    EXPECT_TRUE(r.data.has_value());
    const Record none = Response::ToObject<Record>(R"({"code":7})");
    EXPECT_EQ(none.code, 7);
    EXPECT_FALSE(none.data.has_value());
    // What a record writes reads back as the same record.
    EXPECT_EQ(JsonHelper::ToJson(Response::ToObject<Record>(JsonHelper::ToJson(r))),
              JsonHelper::ToJson(r));

    const Json written = Json::parse(JsonHelper::ToJson(r));
    std::vector<std::string> envelope;
    for (const auto& [key, value] : written.items()) envelope.push_back(key);
    EXPECT_EQ(envelope, (std::vector<std::string>{"code", "time", "message", "error", "errors",
                                                  "tag", "popup_notice", "notification", "data"}));
    EXPECT_EQ(test_support::KeyTree(written["data"]), test_support::KeyTree(data));
  };
  const Json balance = {{"money", 1.5}, {"chips", 2}, {"bonus", 0.25}};
  const Json adjust = {{"amount", 2}, {"is_push", 1}};
  const Json commodity = {{"id", 1},
                          {"type", "coin"},
                          {"amount", 4.99},
                          {"extra_items", {{"2", 500}}},
                          {"posision", 500},
                          {"first_buy", 1},
                          {"productId", "p1"},
                          {"productType", "consumable"},
                          {"extra_recommend", 0}};
  const Json monitor = {{"sub_string", {"done"}}};
  const Json field = {{"key", "k"}, {"type", "text"}, {"title", "T"}, {"placeholder", "p"}};
  const Json credit = {{"step", "wait_form"},
                       {"charge_id", 1},
                       {"order_id", "card_1"},
                       {"url", "u"},
                       {"js", "j"},
                       {"monitor", monitor},
                       {"javascript", Json::array({{{"sub_string", "s"}, {"script", "c"}}})},
                       {"fields", Json::array({field})},
                       {"_channel", "card"},
                       {"user_id", 12345678901LL},
                       {"id", 3},
                       {"error", "e"},
                       {"error_handle", 1},
                       {"error_code", 400},
                       {"charge_activity_id", 2},
                       {"channel", "card"}};
  const Json kycInfo = {{"kyc_level", "L1"}, {"status", 1},     {"need_kyc", 1},
                        {"token", "t"},      {"kyc_source", 2}, {"is_artificial", false}};
  // The optional identity check: the fields of its information reply, then three of its own.
  const Json kycOptionalInfo = {{"token", "t"},    {"kyc_level", "L1"},    {"status", 1},
                                {"need_kyc", 1},   {"reward_bonus", 5},    {"kyc_type", 2},
                                {"kyc_source", 3}, {"is_artificial", true}};
  Json kycOptional = kycOptionalInfo;
  kycOptional["kyc_trigger_source"] = 4;
  kycOptional["real_certification"] = 1;
  kycOptional["need_certification"] = 1;

  check(ChargeChannelResponse{},
        Json::array({{{"name", "paypal"}, {"method", "m"}, {"merchant_id", "x"}}}));
  check(ChargeMallResponse{}, {{"list", Json::array({commodity})},
                               {"config", {{"diamond", "d"}}},
                               {"season_card_list", Json::array({commodity})}});
  check(ChargeCreateResponse{}, {{"step", "pay"},
                                 {"charge_id", 1},
                                 {"order_id", "o"},
                                 {"url", "u"},
                                 {"risk_charge_end_time", 9},
                                 {"monitor", monitor}});
  check(ChargeWebviewCommitResponse{}, {{"step", "s"},
                                        {"charge_id", 1},
                                        {"status", 3},
                                        {"order_id", "o"},
                                        {"balance", balance},
                                        {"user_id", 12345678901LL},
                                        {"id", 2},
                                        {"error", "e"},
                                        {"error_handle", 1},
                                        {"charge_activity_id", 4},
                                        {"charge_amount", balance},
                                        {"channel", "paypal"},
                                        {"net_amount", "4.50"},
                                        {"adjust", adjust}});
  check(ChargeCreateCreditResponse{}, credit);
  check(ChargeFormCommitResponse{}, credit);
  check(ChargeRecommendChannelResponse{}, {{"channel", "card"}, {"fields", Json::array({field})}});
  check(ChargeChannelPayCResponse{},
        {{"white_list", {"w"}}, {"channel_list", {{"paypal", {"a"}}}}});
  check(CraeteOrderPayCResponse{}, {{"app_order_id", "a"},
                                    {"amount", 1.5},
                                    {"call_back_url", "u"},
                                    {"currency", "USD"},
                                    {"charge_id", 1},
                                    {"step", "s"},
                                    {"risk_charge_end_time", 9},
                                    {"except_risk_control", true},
                                    {"app_data", "d"},
                                    {"white_list", {"w"}},
                                    {"kyc_info", kycInfo},
                                    {"extra_params", {{"k", {1}}}}});
  check(QueryOrderPayCResponse{}, {{"id", 1},
                                   {"order_no", "n"},
                                   {"app_order_id", "a"},
                                   {"charge_id", 2},
                                   {"amount", 1.5},
                                   {"status", 3},
                                   {"source_name", "paypal"},
                                   {"balance", balance},
                                   {"net_amount", 1.25},
                                   {"recommend_charge", commodity},
                                   {"error_code", 1},
                                   {"error_msg", "e"},
                                   {"tips_msg", "t"},
                                   {"kyc_info_optional", kycOptional},
                                   {"adjust", adjust}});
  check(KYCTokenResponse{}, {{"status", 1}, {"token", "t"}});
  check(KYCCompleteResponse{}, {{"status", 1}, {"kyc_status", 2}});
  check(KYCOptionalInfoResponse{}, kycOptionalInfo);
  check(KYCOptionalGetRewardResponse{}, {{"status", 1}, {"reward_bonus", 5}});
  check(KYCStatusResponse{}, {{"status", 1}, {"kyc_level", "L2"}});
}

// The optional identity check of an order query holds the optional-information fields first,
// then its own three, on the wire as in the record.
TEST(ApiRecordsTest, OptionalIdentityCheckKeepsItsFieldOrder) {
  KYCOptionalInfoData d;
  d.token = "t";
  d.kyc_trigger_source = 4;
  EXPECT_EQ(JsonHelper::ToJson(d),
            R"({"token":"t","kyc_level":"","status":0,"need_kyc":0,"reward_bonus":0,"kyc_type":0,)"
            R"("kyc_source":0,"is_artificial":false,"kyc_trigger_source":4,)"
            R"("real_certification":0,"need_certification":0})");
}

}  // namespace
