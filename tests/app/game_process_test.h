#pragma once
// A test that runs the game executable: a scratch folder for its files (removed afterwards)
// and a fresh data directory for each run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/app/child_process.h"

class GameProcessTest : public ::testing::Test {
 protected:
  const std::string kBottles = BOTTLES_BINARY_DIR "/app/bottles";

  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bottles-app-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A fresh data directory for each run, so that runs compared with each other start alike.
  std::string DataDir() {
    std::string d = dir_ + "/data" + std::to_string(runs_++);
    std::filesystem::create_directories(d);
    return d;
  }

  std::string dir_;
  int runs_ = 0;
};
