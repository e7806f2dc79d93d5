#include "netkit/util/json_helper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/netkit/log_capture.h"

using netkit::JsonHelper;

namespace {

// A reply record of the payment-center kind: no result code of its own, so a text that does not
// map must come back as nothing rather than as a record with a failure code.
struct CenterError {
  std::int32_t error_code = 0;
  std::string error_msg;
};
NETKIT_JSON_RECORD(CenterError, error_code, error_msg)
struct CenterData {
  std::string order_no;
  std::int32_t status = 0;
  std::vector<std::string> sub_string;
};
NETKIT_JSON_RECORD(CenterData, order_no, status, sub_string)
struct CenterReply {
  std::string info;
  std::optional<std::int32_t> status;
  std::optional<CenterError> error;
  std::optional<CenterData> data;
};
NETKIT_JSON_RECORD(CenterReply, info, status, error, data)

// A record whose reader fails with something that is not a std::exception.
struct Odd {};
[[maybe_unused]] void ReadJson(const netkit::Json&, Odd&) { throw 42; }

TEST(JsonHelper, ToObjectReadsAReplyTextAsItsRecord) {
  const auto r = JsonHelper::ToObject<CenterReply>(
      R"({"info":"ok","status":1,"data":{"order_no":"n-1","status":3,"sub_string":["done"]},)"
      R"("extra":{"ignored":true}})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->info, "ok");
  EXPECT_EQ(r->status, 1);
  EXPECT_FALSE(r->error);
  ASSERT_TRUE(r->data);
  EXPECT_EQ(r->data->order_no, "n-1");
  EXPECT_EQ(r->data->status, 3);
  EXPECT_EQ(r->data->sub_string, std::vector<std::string>{"done"});

  const auto bare = JsonHelper::ToObject<CenterReply>(R"({"status":null})");
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->status) << "absent and null leave the default";
  EXPECT_FALSE(bare->data);
}

TEST(JsonHelper, ToObjectOfTextThatDoesNotMapGivesNothingAndNeverThrows) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += '[';
  const std::string cases[] = {
      "",
      "<html>502 Bad Gateway</html>",
      "{\"info\":\"ok\"",
      "[]",
      "\"text\"",
      R"({"status":"1"})",
      R"({"status":1.5})",
      R"({"error":{"error_code":"x"}})",
      R"({"data":{"sub_string":"done"}})",
      "{\"data\":" + deep + "}",
  };
  for (const std::string& text : cases) {
    netkit_test::LogCapture log;
    engine::Result<CenterReply> r = engine::Error{};
    EXPECT_NO_THROW(r = JsonHelper::ToObject<CenterReply>(text)) << text.substr(0, 40);
    EXPECT_FALSE(r) << text.substr(0, 40);
    EXPECT_FALSE(r.error().empty()) << text.substr(0, 40);
    EXPECT_TRUE(log.Has("JsonHelper.ToObject fail")) << text.substr(0, 40);
  }
  netkit_test::LogCapture log;
  engine::Result<Odd> odd = Odd{};
  EXPECT_NO_THROW(odd = JsonHelper::ToObject<Odd>("{}"));
  EXPECT_FALSE(odd);
}

}  // namespace
