#include "netkit/kit/kit_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/resources.h"
#include "tests/netkit/log_capture.h"
#include "tests/support/scratch_dir.h"

using netkit::KitSettings;
using netkit::LoadKitSettings;
using netkit_test::LogCapture;

namespace fs = std::filesystem;

namespace {

const char* const kVars[] = {"XDG_CONFIG_HOME",
                             "HOME",
                             "BOTTLES_PAY_CENTER_APP_KEY",
                             "BOTTLES_PAY_CENTER_APP_SECRET",
                             "BOTTLES_MESSAGE_ENCRYPT_KEY",
                             "BOTTLES_AUTH_KEY"};

// A private temporary folder with an asset root and a configuration home; the environment
// variables the settings read are saved and cleared for the test.
class KitSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : kVars) {
      if (const char* old = std::getenv(v)) saved_[v] = old;
      unsetenv(v);
    }
    savedRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(dir_ + "/assets");
    WriteAsset(
        R"({"FunctionDefine": {"payCenterUrl": "https://pay.test", "isOpenMessageEncrypt": true,
                  "buildCode": "7", "isPayCenter": true, "serverEmail": "help@test.invalid"}})");
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
  }
  void TearDown() override {
    engine::Resources::SetRoot(savedRoot_);
    for (const char* v : kVars) {
      auto it = saved_.find(v);
      if (it != saved_.end())
        setenv(v, it->second.c_str(), 1);
      else
        unsetenv(v);
    }
  }
  void WriteAsset(const std::string& text) {
    fs::create_directories(dir_ + "/assets/config");
    std::ofstream(dir_ + "/assets/config/netkit.json") << text;
  }
  std::string WriteUserFile(const std::string& path, const std::string& text, mode_t mode = 0600) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
    chmod(path.c_str(), mode);
    return path;
  }
  std::string DefaultFile() const { return dir_ + "/config/bottles/settings.json"; }

  test_support::ScratchDir scratch_{"netkit-settings-"};
  const std::string dir_ = scratch_.path();
  std::string savedRoot_;
  std::map<std::string, std::string> saved_;
};

const std::string kGoodSecrets =
    R"({"payCenterAppKey": "app-key-1", "payCenterAppSecret": "0123456789abcdef",
  "messageEncryptKey": "fedcba9876543210fedcba9876543210", "authKey": "auth-secret-xyz",
  "other": 1})";

TEST_F(KitSettingsTest, SceneValuesComeFromTheAsset) {
  const KitSettings s = LoadKitSettings(std::nullopt);
  EXPECT_EQ(s.payCenterUrl, "https://pay.test");
  EXPECT_TRUE(s.isOpenMessageEncrypt);
  EXPECT_EQ(s.buildCode, "7");
  EXPECT_TRUE(s.isPayCenter);
  EXPECT_EQ(s.serverEmail, "help@test.invalid");
}

TEST_F(KitSettingsTest, KeysInTheAssetAreIgnored) {
  WriteAsset(R"({"FunctionDefine": {"payCenterUrl": "u", "authKey": "from-the-repo"}})");
  LogCapture log;
  const KitSettings s = LoadKitSettings(std::nullopt);
  EXPECT_EQ(s.authKey, "");
  EXPECT_TRUE(log.Has("authKey in config/netkit.json is ignored"));
  EXPECT_FALSE(log.Has("from-the-repo"));
}

TEST_F(KitSettingsTest, SecretsFromTheDefaultUserFile) {
  WriteUserFile(DefaultFile(), kGoodSecrets);
  LogCapture log;
  const KitSettings s = LoadKitSettings(std::nullopt);
  EXPECT_EQ(s.payCenterAppKey, "app-key-1");
  EXPECT_EQ(s.payCenterAppSecret, "0123456789abcdef");
  EXPECT_EQ(s.messageEncryptKey, "fedcba9876543210fedcba9876543210");
  EXPECT_EQ(s.authKey, "auth-secret-xyz");
  EXPECT_TRUE(log.lines.empty()) << log.All();
}

TEST_F(KitSettingsTest, DefaultPathFollowsXdgThenHome) {
  EXPECT_EQ(netkit::DefaultUserSettingsPath().value_or(""), DefaultFile());
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(netkit::DefaultUserSettingsPath().value_or(""),
            "/home/someone/.config/bottles/settings.json");
  setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not absolute: ignored
  EXPECT_EQ(netkit::DefaultUserSettingsPath().value_or(""),
            "/home/someone/.config/bottles/settings.json");
  unsetenv("HOME");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_FALSE(netkit::DefaultUserSettingsPath().has_value());
}

TEST_F(KitSettingsTest, ConfigOptionReplacesTheDefaultFile) {
  WriteUserFile(DefaultFile(), R"({"authKey": "default-file"})");
  const std::string other =
      WriteUserFile(dir_ + "/elsewhere.json", R"({"authKey": "explicit-file"})");
  EXPECT_EQ(LoadKitSettings(other).authKey, "explicit-file");
}

TEST_F(KitSettingsTest, TheUserFileMayNameThePaymentCenter) {
  // The default file, then --config in its place; the other scene values stay the asset's.
  WriteUserFile(DefaultFile(),
                R"({"payCenterUrl": "http://127.0.0.1:8081", "isPayCenter": false})");
  KitSettings s = LoadKitSettings(std::nullopt);
  EXPECT_EQ(s.payCenterUrl, "http://127.0.0.1:8081");
  EXPECT_FALSE(s.isPayCenter);
  EXPECT_EQ(s.buildCode, "7");
  const std::string other = WriteUserFile(
      dir_ + "/local.json", R"({"payCenterUrl": "https://pay.example.invalid", "authKey": "a"})");
  s = LoadKitSettings(other);
  EXPECT_EQ(s.payCenterUrl, "https://pay.example.invalid");
  EXPECT_TRUE(s.isPayCenter) << "not in the file: the asset's value";
  EXPECT_EQ(s.authKey, "a");

  // Values of another type are reported and leave the asset's values.
  const std::string typed =
      WriteUserFile(dir_ + "/typed.json", R"({"payCenterUrl": 8081, "isPayCenter": "no"})");
  LogCapture log;
  s = LoadKitSettings(typed);
  EXPECT_EQ(s.payCenterUrl, "https://pay.test");
  EXPECT_TRUE(s.isPayCenter);
  EXPECT_TRUE(log.Has("payCenterUrl in " + typed + " must be a string; ignored")) << log.All();
  EXPECT_TRUE(log.Has("isPayCenter in " + typed + " must be true or false; ignored")) << log.All();
}

TEST_F(KitSettingsTest, EnvironmentOverridesTheFile) {
  WriteUserFile(DefaultFile(), kGoodSecrets);
  setenv("BOTTLES_AUTH_KEY", "from-env", 1);
  setenv("BOTTLES_PAY_CENTER_APP_KEY", "env-app", 1);
  setenv("BOTTLES_MESSAGE_ENCRYPT_KEY", "", 1);  // empty: does not override
  const KitSettings s = LoadKitSettings(std::nullopt);
  EXPECT_EQ(s.authKey, "from-env");
  EXPECT_EQ(s.payCenterAppKey, "env-app");
  EXPECT_EQ(s.messageEncryptKey, "fedcba9876543210fedcba9876543210");
  EXPECT_EQ(s.payCenterAppSecret, "0123456789abcdef");
}

TEST_F(KitSettingsTest, WrongKeyLengthsAreReportedWithoutTheirValues) {
  WriteUserFile(DefaultFile(),
                R"({"payCenterAppKey": "k", "payCenterAppSecret": "secret-of-19-bytes!",
    "messageEncryptKey": "tenbytekey", "authKey": "a"})");
  LogCapture log;
  const KitSettings s = LoadKitSettings(std::nullopt);
  EXPECT_EQ(s.messageEncryptKey, "tenbytekey");  // kept: the feature itself fails with its message
  EXPECT_TRUE(log.Has(
      "messageEncryptKey has the wrong length (AES key must be 16, 24 or 32 bytes, not 10)"))
      << log.All();
  EXPECT_TRUE(log.Has("payCenterAppSecret has the wrong length")) << log.All();
  EXPECT_FALSE(log.Has("tenbytekey"));
  EXPECT_FALSE(log.Has("secret-of-19-bytes!"));
}

TEST_F(KitSettingsTest, MissingKeysAreReportedByName) {
  LogCapture log;
  const KitSettings s = LoadKitSettings(std::nullopt);
  EXPECT_EQ(s.authKey, "");
  EXPECT_TRUE(log.Has("authKey is not set")) << log.All();
  EXPECT_TRUE(log.Has("payCenterAppKey is not set"));
  EXPECT_TRUE(log.Has("payCenterAppSecret is not set"));
  EXPECT_TRUE(log.Has("messageEncryptKey is not set"));  // the asset turns encryption on
}

TEST_F(KitSettingsTest, DamagedFileIsReportedWithoutItsContent) {
  const std::string path = WriteUserFile(dir_ + "/bad.json", R"({"authKey": "half-written-secret)");
  LogCapture log;
  const KitSettings s = LoadKitSettings(path);
  EXPECT_EQ(s.authKey, "");
  EXPECT_TRUE(log.Has("is not valid JSON")) << log.All();
  EXPECT_FALSE(log.Has("half-written")) << log.All();
}

TEST_F(KitSettingsTest, NonTextValuesAndMissingExplicitFile) {
  const std::string path = WriteUserFile(dir_ + "/typed.json", R"({"authKey": 12345})");
  {
    LogCapture log;
    EXPECT_EQ(LoadKitSettings(path).authKey, "");
    EXPECT_TRUE(log.Has("authKey in"));
    EXPECT_FALSE(log.Has("12345"));
  }
  LogCapture log;
  LoadKitSettings(dir_ + "/does-not-exist.json");
  EXPECT_TRUE(log.Has("cannot read the settings file"));
}

TEST_F(KitSettingsTest, FileOthersCanReadIsWarnedAbout) {
  WriteUserFile(DefaultFile(), kGoodSecrets, 0644);
  LogCapture log;
  EXPECT_EQ(LoadKitSettings(std::nullopt).authKey, "auth-secret-xyz");
  EXPECT_TRUE(log.Has("can be read by other users"));
}

TEST_F(KitSettingsTest, ShippedAssetLoads) {
  engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
  LogCapture log;
  const KitSettings s = LoadKitSettings(std::nullopt);
  EXPECT_FALSE(s.payCenterUrl.empty());
  EXPECT_FALSE(log.Has("is not usable")) << log.All();
  EXPECT_FALSE(log.Has("is missing")) << log.All();
}

}  // namespace
