#pragma once
// A test that runs the game executable: a scratch folder for its files (removed afterwards)
// and a fresh data directory for each run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/child_process.h"
#include "tests/support/scratch_dir.h"

class GameProcessTest : public ::testing::Test {
 protected:
  const std::string kBottles = BOTTLES_BINARY_DIR "/app/bottles";

  // A fresh data directory for each run, so that runs compared with each other start alike.
  std::string DataDir() {
    std::string d = dir_ + "/data" + std::to_string(runs_++);
    std::filesystem::create_directories(d);
    return d;
  }

  test_support::ScratchDir scratch_{"bottles-app-"};
  const std::string dir_ = scratch_.path();
  int runs_ = 0;
};
