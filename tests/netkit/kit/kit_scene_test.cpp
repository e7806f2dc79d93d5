#include "netkit/kit/kit_scene.h"

#include <gtest/gtest.h>

#include "netkit/kit/function_define.h"
#include "netkit/kit/permission.h"
#include "netkit/kit/waitting_ui.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace {

TEST(KitScene, BuildsTheKitObjectsWithTheSettingsAndDumpsNoSecret) {
  engine::PlayerPrefs::Close();
  netkit::Permission::Reset();
  engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
  setenv("BOTTLES_AUTH_KEY", "auth-secret-for-dump-test", 1);
  setenv("BOTTLES_MESSAGE_ENCRYPT_KEY", "0123456789abcdef", 1);
  netkit::InitKitSettings(std::nullopt);
  unsetenv("BOTTLES_AUTH_KEY");
  unsetenv("BOTTLES_MESSAGE_ENCRYPT_KEY");
  EXPECT_EQ(netkit::CurrentKitSettings().authKey, "auth-secret-for-dump-test");

  engine::Scene scene;
  const netkit::KitObjects kit = netkit::BuildKitObjects(scene);
  ASSERT_NE(kit.functionDefine, nullptr);
  ASSERT_NE(kit.waittingUI, nullptr);
  EXPECT_EQ(kit.functionDefine->authKey, "auth-secret-for-dump-test");
  EXPECT_FALSE(kit.functionDefine->payCenterUrl.empty());
  EXPECT_EQ(kit.functionDefine->userId, 0);  // not created yet
  scene.Begin();
  EXPECT_EQ(netkit::FunctionDefine::Instance(), kit.functionDefine);
  EXPECT_EQ(netkit::WaittingUI::Instance(), kit.waittingUI);
  const int id = kit.functionDefine->userId;
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Fernwhistle_UserId"), id);

  kit.waittingUI->Show("DepositInfoUI", nullptr, "");
  // The cell's look comes from config/netkit.json.
  engine::Transform* label =
      kit.waittingUI->usedCells.at("DepositInfoUI")->gameObject->transform()->Find("Content/Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->fontSize, 34);
  netkit::Json dump = netkit::Json::object();
  netkit::AppendKitState(dump);
  EXPECT_EQ(dump["netkit"]["userId"], id);
  EXPECT_EQ(dump["netkit"]["waiting"]["DepositInfoUI"], true);
  EXPECT_EQ(dump["netkit"]["permissionsRequested"].size(), 2u);
  const std::string text = dump.dump();
  EXPECT_EQ(text.find("auth-secret"), std::string::npos);
  EXPECT_EQ(text.find("0123456789abcdef"), std::string::npos);
  engine::PlayerPrefs::Close();
  netkit::Permission::Reset();
}

}  // namespace
