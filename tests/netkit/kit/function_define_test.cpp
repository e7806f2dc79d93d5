#include "netkit/kit/function_define.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "netkit/api/charge.h"
#include "netkit/kit/kit_settings.h"
#include "netkit/kit/permission.h"
#include "netkit/kit/server_time_tool.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "tests/netkit/kit_state.h"
#include "tests/netkit/log_capture.h"

using netkit::Commodity;
using netkit::FunctionDefine;
using netkit::Permission;

namespace {

constexpr const char* kPhone = "android.permission.READ_PHONE_STATE";
constexpr const char* kNetwork = "android.permission.ACCESS_NETWORK_STATE";

class FunctionDefineTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() { netkit_test::ResetKitState(); }
  // One launch of the game: a scene with one settings object, begun.
  static int Launch() {
    engine::Scene scene;
    auto* fd = scene.CreateObject("FunctionDefine")->AddComponent<FunctionDefine>();
    scene.Begin();
    return fd->userId;
  }
};

TEST_F(FunctionDefineTest, FirstLaunchDrawsAndStoresTheIdAndTheNextReusesIt) {
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Fernwhistle_UserId"));
  const int first = Launch();
  EXPECT_GE(first, 10000);
  EXPECT_LE(first, 49999);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Fernwhistle_UserId"), first);
  EXPECT_EQ(Launch(), first);
  EXPECT_EQ(Launch(), first);
}

TEST_F(FunctionDefineTest, StoredIdTable) {
  struct Case {
    std::optional<int> stored;
    bool drawn;
  };
  const Case cases[] = {
      {std::nullopt, true}, {0, true}, {12345, false}, {49999, false}, {7, false}};
  for (const auto& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    if (c.stored) engine::PlayerPrefs::SetInt("Fernwhistle_UserId", *c.stored);
    const int id = Launch();
    if (c.drawn) {
      EXPECT_GE(id, 10000);
      EXPECT_LE(id, 49999);
    } else {
      EXPECT_EQ(id, *c.stored);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Fernwhistle_UserId"), id);
  }
}

TEST_F(FunctionDefineTest, FirstLaunchesAtTheSameMillisecondStillGetDifferentIds) {
  // A generator seeded with the millisecond would give at most a thousand ids; many launches
  // one right after another would share a handful of them.
  std::set<int> ids;
  for (int i = 0; i < 300; ++i) {
    engine::PlayerPrefs::DeleteAll();
    ids.insert(Launch());
  }
  EXPECT_GT(ids.size(), 280u);
}

TEST_F(FunctionDefineTest, AsksForThePermissionsNotYetGranted) {
  Launch();
  EXPECT_EQ(Permission::Requests(), (std::vector<std::string>{kPhone, kNetwork}));
  Permission::Reset();
  Permission::Grant(kPhone);
  Launch();
  EXPECT_EQ(Permission::Requests(), (std::vector<std::string>{kNetwork}));
  Permission::Reset();
  Permission::Grant(kPhone);
  Permission::Grant(kNetwork);
  Launch();
  EXPECT_TRUE(Permission::Requests().empty());
}

TEST_F(FunctionDefineTest, SetsTheClockFromTheDeviceUnixTime) {
  engine::Time::Advance(3.0f);
  Launch();
  const long long now = static_cast<long long>(std::time(nullptr));
  EXPECT_NEAR(netkit::ServerTimeTool::ServerTimeSpanSecondsInt32(), now, 2);
  EXPECT_DOUBLE_EQ(netkit::ServerTimeTool::realtimeSinceStartup, 3.0);
}

TEST_F(FunctionDefineTest, ASecondCopyDestroysItselfAndItsHookNeverRuns) {
  engine::Scene scene;
  auto* first = scene.CreateObject("FunctionDefine")->AddComponent<FunctionDefine>();
  engine::GameObject* secondObject = scene.CreateObject("FunctionDefine (copy)");
  engine::Ref<FunctionDefine> second(secondObject->AddComponent<FunctionDefine>());
  engine::Ref<engine::GameObject> secondRef(secondObject);
  scene.Begin();
  EXPECT_EQ(FunctionDefine::Instance(), first);
  EXPECT_NE(first->userId, 0);
  EXPECT_EQ(Permission::Requests().size(), 2u);  // no second permission request
  if (second) {
    EXPECT_EQ(second->userId, 0);  // no second user id
  }
  scene.Frame(0.016f);
  EXPECT_FALSE(secondRef);  // the whole object is gone by the end of the frame
  EXPECT_FALSE(second);
  EXPECT_EQ(FunctionDefine::Instance(), first);
}

TEST_F(FunctionDefineTest, SurvivesSceneChangesAndACopyInTheNextSceneDestroysItself) {
  engine::Scene scene;
  auto* first = scene.CreateObject("FunctionDefine")->AddComponent<FunctionDefine>();
  engine::GameObject* other = scene.CreateObject("Other");
  engine::Ref<engine::GameObject> otherRef(other);
  scene.Begin();
  scene.UnloadObjects();
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(FunctionDefine::Instance(), first);
  // The next scene brings another copy: it is created in the running scene and destroys itself.
  const std::size_t requests = Permission::Requests().size();
  engine::Ref<FunctionDefine> copy(
      scene.CreateObject("FunctionDefine")->AddComponent<FunctionDefine>());
  EXPECT_EQ(Permission::Requests().size(), requests);
  scene.Frame(0.016f);
  EXPECT_FALSE(copy);
  EXPECT_EQ(FunctionDefine::Instance(), first);
}

TEST_F(FunctionDefineTest, InstanceIsNoneWithoutTheComponentAndAfterItsScene) {
  EXPECT_EQ(FunctionDefine::Instance(), nullptr);
  EXPECT_EQ(netkit::HelperFuncs::GetUserId(), 0);
  {
    engine::Scene scene;
    auto* fd = scene.CreateObject("FunctionDefine")->AddComponent<FunctionDefine>();
    scene.Begin();
    EXPECT_EQ(netkit::HelperFuncs::GetUserId(), fd->userId);
  }
  EXPECT_EQ(FunctionDefine::Instance(), nullptr);
  EXPECT_EQ(netkit::HelperFuncs::GetUserId(), 0);
}

struct Store {
  std::vector<int> succeeded, failed;
  void OnSuccess(const Commodity& c) { succeeded.push_back(c.id); }
  void OnFailed(const Commodity& c) { failed.push_back(c.id); }
};

TEST_F(FunctionDefineTest, OnChargeFailedLogsAndFiresTheFailureEventOnce) {
  engine::Scene scene;
  auto* fd = scene.CreateObject("FunctionDefine")->AddComponent<FunctionDefine>();
  scene.Begin();
  Store a, b;
  using D = netkit::CallbackDef::OnCallBackParams1_Commodity;
  fd->chargeFailCallBackParams1.AddListener(D::Bind<&Store::OnFailed>(&a));
  fd->chargeFailCallBackParams1.AddListener(D::Bind<&Store::OnFailed>(&b));
  fd->chargeSuccessCallBackParams1.AddListener(D::Bind<&Store::OnSuccess>(&a));
  Commodity pack;
  pack.id = 3;
  netkit_test::LogCapture log;
  fd->OnChargeFailed(pack, 500, "declined", true);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].text, "OnChargeFailed commondity id = 3");
  EXPECT_EQ(log.lines[0].level, engine::LogLevel::INFO);
  EXPECT_EQ(a.failed, std::vector<int>{3});
  EXPECT_EQ(b.failed, std::vector<int>{3});
  EXPECT_TRUE(a.succeeded.empty());
  fd->OnChargeSucc(pack);
  EXPECT_EQ(a.succeeded, std::vector<int>{3});
  EXPECT_EQ(log.lines.size(), 1u);  // success logs nothing
}

TEST_F(FunctionDefineTest, FailureWithoutSubscribersIsStillLogged) {
  engine::Scene scene;
  auto* fd = scene.CreateObject("FunctionDefine")->AddComponent<FunctionDefine>();
  scene.Begin();
  netkit_test::LogCapture log;
  Commodity pack;
  pack.id = 6;
  fd->OnChargeFailed(pack, 0, "", false);
  EXPECT_TRUE(log.Has("OnChargeFailed commondity id = 6"));
}

TEST_F(FunctionDefineTest, ApplySettingsCopiesEveryField) {
  netkit::KitSettings s;
  s.payCenterUrl = "https://pay.test";
  s.payCenterAppKey = "ak";
  s.payCenterAppSecret = "0123456789abcdef";
  s.isOpenMessageEncrypt = true;
  s.messageEncryptKey = "fedcba9876543210";
  s.authKey = "auth";
  s.buildCode = "12";
  s.isPayCenter = true;
  s.serverEmail = "help@test.invalid";
  FunctionDefine fd;
  EXPECT_EQ(fd.payCenterUrl, "");  // nothing is built in
  EXPECT_FALSE(fd.isPayCenter);
  fd.ApplySettings(s);
  EXPECT_EQ(fd.payCenterUrl, s.payCenterUrl);
  EXPECT_EQ(fd.payCenterAppKey, s.payCenterAppKey);
  EXPECT_EQ(fd.payCenterAppSecret, s.payCenterAppSecret);
  EXPECT_TRUE(fd.isOpenMessageEncrypt);
  EXPECT_EQ(fd.messageEncryptKey, s.messageEncryptKey);
  EXPECT_EQ(fd.authKey, s.authKey);
  EXPECT_EQ(fd.buildCode, s.buildCode);
  EXPECT_TRUE(fd.isPayCenter);
  EXPECT_EQ(fd.serverEmail, s.serverEmail);
}

}  // namespace
