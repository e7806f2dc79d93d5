/*
 * Builds a small asset folder, points Resources at it and checks that LoadText finds files with or
 * without their extension and answers a missing file or a path out of the root with an error that
 * names the reason.
 */
#include "platform/core/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is shared by the whole process, so the old one is put back in TearDown.
    previous_ = Resources::Root();
    // The process id keeps test processes running at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("resources-test-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "config");
    std::ofstream(root_ / "config" / "game.json") << "{\"a\":1}";
    std::ofstream(root_ / "notes.txt") << "text";
    Resources::SetRoot(root_.string());
  }
  void TearDown() override {
    Resources::SetRoot(previous_);
    fs::remove_all(root_);
  }
  fs::path root_;
  std::string previous_;
};

TEST_F(ResourcesTest, LoadTextGivesTheBytesOrSaysWhyNot) {
  EXPECT_EQ(Resources::LoadText("config/game").value(), "{\"a\":1}") << "with .json added";
  EXPECT_EQ(Resources::LoadText("config/game.json").value(), "{\"a\":1}");
  EXPECT_EQ(Resources::LoadText("notes").value(), "text") << "with .txt added";

  struct Refused {
    const char* path;
    const char* why;
  };
  for (const Refused& c :
       {Refused{"config/none", "no asset config/none"},
        Refused{"../outside", "leaves the asset root"},
        Refused{"/etc/hostname", "leaves the asset root"}, Refused{"", "leaves the asset root"}}) {
    const engine::Result<std::string> text = Resources::LoadText(c.path);
    EXPECT_FALSE(text.ok()) << c.path;
    EXPECT_NE(text.error().find(c.why), std::string::npos) << c.path << ": " << text.error();
  }
}

}  // namespace
