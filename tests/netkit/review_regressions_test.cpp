// Faults found in review of the client kit, each pinned by the case that showed it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "netkit/api/charge.h"
#include "netkit/kit/function_define.h"
#include "netkit/kit/permission.h"
#include "netkit/kit/server_time_tool.h"
#include "netkit/transport/http_manager.h"
#include "netkit/transport/http_resp_code.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/net/http_result.h"
#include "tests/netkit/kit_state.h"

using netkit::HttpManager;
using netkit::HttpRespCode;

namespace {

// A scene with the settings object and the transport; replies are fed to the reply rules
// directly, as the HTTP client would hand them over.
class ReviewRegressionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    netkit_test::ResetKitState();
    HttpManager::uniqueAPIs.clear();
    fd_ = scene_.CreateObject("FunctionDefine")->AddComponent<netkit::FunctionDefine>();
    fd_->authKey = "review-auth-key";
    manager_ = scene_.CreateObject("HttpManager")->AddComponent<HttpManager>();
    scene_.Begin();
  }
  void TearDown() override {
    HttpManager::uniqueAPIs.clear();
    netkit_test::ResetKitState();
  }

  static engine::net::HttpResult Finished(int status, std::string body) {
    engine::net::HttpResult r;
    r.state = engine::net::HttpRequestState::FINISHED;
    r.status = status;
    r.success = status >= 200 && status < 300;
    r.body = std::move(body);
    return r;
  }

  engine::Scene scene_;
  netkit::FunctionDefine* fd_ = nullptr;
  HttpManager* manager_ = nullptr;
};

// The reply body is read as UTF-8 text, ill-formed bytes replaced, before it is mapped: a
// stray byte in a message must not turn a successful reply into a mapping failure.
TEST_F(ReviewRegressionsTest, ReplyWithIllFormedUtf8IsReadAsText) {
  std::vector<std::shared_ptr<netkit::ChargeCreateResponse>> creates;
  auto req = std::make_shared<netkit::ChargeCreateRequest>(
      "", "paypal", 9,
      [&](const std::shared_ptr<netkit::ChargeCreateResponse>& r) { creates.push_back(r); });
  req->repeat = 0;  // the attempt has been taken
  const std::string body =
      "{\"code\":0,\"message\":\"caf\xE9\",\"data\":{\"step\":\"pay\",\"order_id\":\"paypal_9\"}}";
  EXPECT_TRUE(manager_->DoResponse(req, Finished(200, body)));
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0]->code, HttpRespCode::Succ) << creates[0]->error;
  EXPECT_EQ(creates[0]->message, "caf\xEF\xBF\xBD");
  const auto& create = creates[0];
  ASSERT_TRUE(create && create->data);
  EXPECT_EQ(create->data->order_id, "paypal_9");
}

}  // namespace
