#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "deposit/pay_center_http_manager.h"
#include "netkit/kit/function_define.h"
#include "netkit/kit/kit_scene.h"
#include "netkit/kit/waitting_ui.h"
#include "platform/core/scene.h"
#include "platform/net/http_client.h"
#include "tests/deposit/peer/pay_center_peer.h"
#include "tests/netkit/kit_state.h"

namespace deposit_test {

constexpr const char* kAppKey = "peer-app-key-7";
constexpr const char* kAppSecret = "0123456789abcdef";  // 16 bytes: also the AES key of scripts
constexpr int kUserId = 12345;

// The reply texts a request's callback saw.
struct Replies {
  std::vector<std::string> texts;
  engine::Callback<void(const std::string&)> Callback() {
    return [this](const std::string& t) { texts.push_back(t); };
  }
};

// A scene with the kit's objects (settings, waiting indicator) and, unless told otherwise, the
// payment-center transport, its settings pointing at a loopback payment center.
class PayCenterTest : public ::testing::Test {
 protected:
  explicit PayCenterTest(bool withManager = true) : withManager_(withManager) {}

  void SetUp() override {
    netkit_test::ResetKitState();
    deposit::PayCenterHttpManager::uniqueAPIs.clear();
    netkit::KitObjects kit = netkit::BuildKitObjects(scene_);
    fd_ = kit.functionDefine;
    ui_ = kit.waittingUI;
    fd_->payCenterUrl = peer_.BaseUrl();
    fd_->payCenterAppKey = kAppKey;
    fd_->payCenterAppSecret = kAppSecret;
    fd_->buildCode = "100";
    if (withManager_)
      manager_ = scene_.CreateObject("PayCenterHttpManager")
                     ->AddComponent<deposit::PayCenterHttpManager>();
    AddObjects();
    scene_.Begin();
    fd_->userId = kUserId;  // after the creation hook, which draws one
    scene_.Frame(0.02f);    // Start: the base URL
  }
  void TearDown() override { netkit_test::ResetKitState(); }
  // More objects of a derived fixture, made before the scene begins.
  virtual void AddObjects() {}

  // Steps frames of 50 ms of game time (so pauses pass quickly) while real time lets the
  // loopback exchange happen; stops when `done` holds or after `limit` of real time. `each` runs
  // after every frame.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(5),
                const std::function<void()>& each = {}) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      scene_.Frame(0.05f);
      if (each) each();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Runs until every path is free and nothing is pending in the client.
  bool RunUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(5),
                    const std::function<void()>& each = {}) {
    return RunUntil(
        [&] {
          return deposit::PayCenterHttpManager::uniqueAPIs.empty() &&
                 manager_->client()->PendingCount() == 0;
        },
        limit, each);
  }
  bool CellShown(const std::string& name) const {
    const auto it = ui_->usedCells.find(name);
    return it != ui_->usedCells.end() && it->second->gameObject &&
           it->second->gameObject->activeInHierarchy();
  }

  PayCenterPeer peer_{kAppKey, kAppSecret, kUserId};
  engine::Scene scene_;
  netkit::FunctionDefine* fd_ = nullptr;
  netkit::WaittingUI* ui_ = nullptr;
  deposit::PayCenterHttpManager* manager_ = nullptr;
  bool withManager_;
};

}  // namespace deposit_test
